#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

// Every sprite of a battle, painted by code the first time it is asked for. Sides differ by colour
// (blue friendly, red enemy, grey neutral) and by shape (a round shield, a pointed banner, a plain
// square), so they can be told apart without colour.
//
// Names: "tower_body_<side>", "tower_base", "tower_up1", "tower_up2", "shield_1", "shield_2",
// "archer_1", "archer_2", "selection", "range_ring", "ruin_tower", "ruin_base", "obstacle_rock",
// "obstacle_tree", "obstacle_wall", "arrow", "drag_head", "drag_shaft", "ring", "ground_<n>",
// "soldier_<side>_<pose>_<frame>" with pose walk (4 frames), idle (1), strike (3), death (3);
// <side> is friendly, enemy or neutral.
class BattleArt {
 public:
  static std::shared_ptr<const Sprite> Get(std::string_view name);
  static constexpr int kWalkFrames = 4;
  static constexpr int kStrikeFrames = 3;
  static constexpr int kDeathFrames = 3;
  static constexpr int kGroundLooks = 4;
};
