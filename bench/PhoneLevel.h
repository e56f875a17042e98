#pragma once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "navigation/GridLayout.h"

// A shipped phone level's grid layout for the navigation benchmarks, read straight from its file at the
// reference phone screen (1080 x 1920, level container at scale 0.7), so no scene needs building.
struct PhoneLevel {
  static constexpr float kContainerScale = 0.7f;  // level-local to world on the reference phone screen

  GridLayout layout;
  std::vector<Vec3> towers;  // world positions, in file order

  static PhoneLevel Load(const std::string& fileName) {
    const std::string file = std::string(TOWERHOLD_SOURCE_DIR) + "/assets/levels/phone/" + fileName;
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "cannot open %s\n", file.c_str());
      std::exit(1);
    }
    const nlohmann::json json = nlohmann::json::parse(in);
    PhoneLevel level;
    level.layout.deviceType = ENUM_Device_Type::Phone;
    level.layout.cameraPixelWidth = 1080;
    level.layout.cameraPixelHeight = 1920;
    for (const auto& tower : json.at("towers")) {
      const Vec3 p(tower.at("x").get<float>() * kContainerScale, tower.at("y").get<float>() * kContainerScale);
      level.AddTower(tower.at("side").get<std::string>(), p);
    }
    for (const auto& wall : json.at("obstacles"))
      level.layout.walls.emplace_back(wall.at("x").get<float>() * kContainerScale,
                                      wall.at("y").get<float>() * kContainerScale);
    return level;
  }

  void AddTower(const std::string& side, Vec3 p) {
    (side == "friendly" ? layout.friendlyTowers : side == "enemy" ? layout.enemyTowers : layout.neutralTowers)
        .push_back(p);
    towers.push_back(p);
  }
};
