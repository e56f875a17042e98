#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

// Every sprite of a battle, painted by code the first time it is asked for. Sides differ by colour
// (blue friendly, red enemy, grey neutral) and by shape (a round shield, a pointed banner, a plain
// square), so they can be told apart without colour.
//
// Names: "tower_body_<side>", "tower_base", "tower_up1", "tower_up2", "shield_1", "shield_2",
// "archer_1", "archer_2", "selection", "range_ring", "ruin_tower", "ruin_base", "obstacle_rock",
// "obstacle_tree", "obstacle_wall", "arrow", "drag_head", "drag_shaft", "ring", "ground_<n>",
// "emblem_<side>", "soldier_<side>_<pose>_<frame>" with pose walk (4 frames), idle (1), strike (3),
// death (3); <side> is friendly, enemy or neutral.
//
// The upgrade visuals ("tower_up*", "shield_*", "archer_*") share the tower body's size and pivot so
// they line up with it. "tower_up1" is sorted just behind the body (a roof that shows over the
// battlements), the others in front; "tower_up2" replaces "tower_up1", while "archer_2" adds a second
// archer beside the one of "archer_1". Soldiers face +x with their pivot at the feet.
class BattleArt {
 public:
  static std::shared_ptr<const Sprite> Get(std::string_view name);
  // A fresh painting of `name` outside the sprite registry (contact sheets, timing); empty for an
  // unknown name.
  static Canvas PaintImage(std::string_view name);
  // Every name Get knows, in a stable order.
  static std::vector<std::string> Names();
  // A side's colour on badges, stream lines and capture bursts: "friendly", "enemy", anything else
  // neutral; in the palette SideColours has chosen.
  static Color SideColor(std::string_view side);
  // Paints every side's art that has been asked for again, in the palette chosen now (Sprite holders
  // still show the old painting until pointed at the new one; SideColours::Repaint does both).
  static void RepaintSides();

  static constexpr int kWalkFrames = 4;
  static constexpr int kStrikeFrames = 3;
  static constexpr int kDeathFrames = 3;
  static constexpr int kGroundLooks = 4;

 private:
  static Canvas TowerBody(std::string_view side);
  static Canvas TowerBase();
  static Canvas TowerUpgrade(int level);
  static Canvas Shields(int level);
  static Canvas Archer(int level);
  static Canvas Emblem(std::string_view side);
  static Canvas Soldier(std::string_view side, std::string_view pose, int frame);
  static Canvas RuinTower();
  static Canvas RuinBase();
  static Canvas Rock();
  static Canvas Tree();
  static Canvas WallRuin();
  static Canvas Arrow();
  static Canvas DragHead();
  static Canvas DragShaft();
  static Canvas Selection();
  static Canvas RangeRing();
  static Canvas Ring();
  static Canvas Spark();
  static Canvas StreamDot();
  static Canvas Ground(int look);
};
