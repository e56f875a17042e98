#pragma once
#include <vector>

#include "helpers/ENUM_Device_Type.h"
#include "platform/core/Math.h"

// Everything a Grid is built from, in plain numbers, so whoever sets up a battle fills it from the scene
// (world positions: the level container's scale already applied) and the grid knows no scene classes.
struct GridLayout {
  ENUM_Device_Type deviceType = ENUM_Device_Type::Phone;  // phones: 134 rows from y = -5; tablets: 120 from -4.5
  int cameraPixelWidth = 0;  // the main camera's size in pixels; the grid spans its view
  int cameraPixelHeight = 0;
  float levelScale = 1.0f;  // screen-shape factor of the level; footprints scale with it

  // Marked in this order: towers by side (friendly, neutral, enemy), then obstacles, then bosses.
  std::vector<Vec3> friendlyTowers;
  std::vector<Vec3> neutralTowers;
  std::vector<Vec3> enemyTowers;
  std::vector<Vec3> walls;   // level children tagged "Obstacle"
  std::vector<Vec3> bosses;  // empty on regular levels
};
