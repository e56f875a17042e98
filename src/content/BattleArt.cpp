/*
 * Turns the name of a battle sprite into its painting, pivot and scale. Names() is the one list of
 * valid names; Known() keeps it as a set, and both Get and PaintImage check against it first. Get
 * hands the sprite registry a closure that calls PaintImage later, and PaintImage picks the
 * painter by prefix or by whole name. RepaintSides sends the side-coloured names through the same
 * painting again after the palette in SideColours has changed.
 */
#include "content/BattleArt.h"

#include <array>
#include <set>
#include <string>

#include "content/SideColours.h"
#include "platform/core/Log.h"

namespace {

constexpr std::array<std::string_view, 3> kSides{"friendly", "enemy", "neutral"};

struct Pose {
  std::string_view name;
  int frames;
};
constexpr std::array<Pose, 4> kPoses{Pose{"walk", BattleArt::kWalkFrames}, Pose{"idle", 1},
                                     Pose{"strike", BattleArt::kStrikeFrames},
                                     Pose{"death", BattleArt::kDeathFrames}};

// substr stops at the end of a name shorter than the prefix, so the comparison is simply false
// there.
bool StartsWith(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

// Fractions of the picture, with y = 1 at the top. The drag head's tip is there, so placing the
// sprite places the tip.
Vec2 PivotFor(std::string_view name) {
  if (StartsWith(name, "soldier_")) return {0.5f, 0.1f};  // the feet
  if (name == "drag_shaft" || name == "drag_head") return {0.5f, 1.0f};
  return {0.5f, 0.5f};
}

float PixelsPerUnitFor(std::string_view name) {
  if (StartsWith(name, "soldier_")) return 190.0f;  // a soldier reads at phone size: about 12 x 20 px in a 540 x 960 window
  if (name == "range_ring" || name == "ring" || name == "spark") return 64.0f;  // 2 units across: the ring's scale is its radius
  return 100.0f;
}

bool Known(std::string_view name) {
  // Built from Names() on the first call and kept, so that list must not vary at run time.
  // std::less<> lets contains() take the string_view without making a string.
  static const std::set<std::string, std::less<>> known = [] {
    const auto names = BattleArt::Names();
    return std::set<std::string, std::less<>>(names.begin(), names.end());
  }();
  return known.contains(name);
}

}  // namespace

std::vector<std::string> BattleArt::Names() {
  std::vector<std::string> names;
  for (std::string_view side : kSides) names.push_back("tower_body_" + std::string(side));
  for (const char* name : {"tower_base", "tower_up1", "tower_up2", "shield_1", "shield_2", "archer_1", "archer_2",
                           "selection", "range_ring", "ring", "ruin_tower", "ruin_base", "obstacle_rock",
                           "obstacle_tree", "obstacle_wall", "arrow", "drag_head", "drag_shaft", "spark", "stream_dot"})
    names.emplace_back(name);
  for (int n = 0; n < kGroundLooks; ++n) names.push_back("ground_" + std::to_string(n));
  for (std::string_view side : kSides) names.push_back("emblem_" + std::string(side));
  for (std::string_view side : kSides)
    for (const Pose& pose : kPoses)
      for (int f = 0; f < pose.frames; ++f)
        names.push_back("soldier_" + std::string(side) + "_" + std::string(pose.name) + "_" + std::to_string(f));
  return names;
}

Canvas BattleArt::PaintImage(std::string_view name) {
  if (!Known(name)) return {};
  if (StartsWith(name, "tower_body_")) return TowerBody(name.substr(11));
  if (StartsWith(name, "emblem_")) return Emblem(name.substr(7));
  if (StartsWith(name, "ground_")) return Ground(std::stoi(std::string(name.substr(7))));
  if (StartsWith(name, "soldier_")) {
    // soldier_<side>_<pose>_<frame>; Known() has vouched for the shape of the name.
    const std::string_view rest = name.substr(8);
    // For "soldier_enemy_walk_2", rest is "enemy_walk_2", a = 5 and b = 10: the side is the first
    // 5 characters, the pose the 10 - 5 - 1 = 4 from index 6, and the frame "2".
    const auto a = rest.find('_'), b = rest.rfind('_');
    return Soldier(rest.substr(0, a), rest.substr(a + 1, b - a - 1), std::stoi(std::string(rest.substr(b + 1))));
  }
  if (name == "tower_base") return TowerBase();
  if (name == "tower_up1") return TowerUpgrade(1);
  if (name == "tower_up2") return TowerUpgrade(2);
  if (name == "shield_1") return Shields(1);
  if (name == "shield_2") return Shields(2);
  if (name == "archer_1") return Archer(1);
  if (name == "archer_2") return Archer(2);
  if (name == "selection") return Selection();
  if (name == "range_ring") return RangeRing();
  if (name == "ring") return Ring();
  if (name == "spark") return Spark();
  if (name == "stream_dot") return StreamDot();
  if (name == "ruin_tower") return RuinTower();
  if (name == "ruin_base") return RuinBase();
  if (name == "obstacle_rock") return Rock();
  if (name == "obstacle_tree") return Tree();
  if (name == "obstacle_wall") return WallRuin();
  if (name == "arrow") return Arrow();
  if (name == "drag_head") return DragHead();
  // Known() has turned unknown names away, so only "drag_shaft" gets this far. A name added to
  // Names() needs its own branch above or it is painted as the shaft.
  return DragShaft();
}

Color BattleArt::SideColor(std::string_view side) {
  if (SideColours::colourBlind) {
    // Okabe and Ito's blue (#0072B2) lightened a quarter for the badges' dark plates, their orange
    // (#E69F00), and a light grey; see ArtKit::Side for the palette's source.
    if (side == "friendly") return {0.25f, 0.585f, 0.774f, 1};
    if (side == "enemy") return {0.902f, 0.624f, 0.0f, 1};
    return {0.78f, 0.78f, 0.78f, 1};
  }
  if (side == "friendly") return {0.25f, 0.55f, 1.0f, 1};
  if (side == "enemy") return {0.95f, 0.3f, 0.25f, 1};
  return {0.75f, 0.75f, 0.78f, 1};
}

void BattleArt::RepaintSides() {
  // Side art that the registry does not hold yet is skipped and left for Get. Pivot and scale come
  // from the same helpers as in Get, so a repainted sprite keeps its place and size.
  for (const std::string& name : Names())
    if (StartsWith(name, "tower_body_") || StartsWith(name, "emblem_") || StartsWith(name, "soldier_"))
      if (Sprite::Find(name)) Sprite::Add(name, PaintImage(name), PivotFor(name), PixelsPerUnitFor(name));
}

std::shared_ptr<const Sprite> BattleArt::Get(std::string_view name) {
  if (!Known(name)) {
    Log::Error("No battle art named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // The closure owns a copy of the name because it may run after the text behind the string_view
  // is gone.
  return Sprite::GetOrCreateDeferred(name, [art = std::string(name)] { return PaintImage(art); }, PivotFor(name),
                                     PixelsPerUnitFor(name));
}
