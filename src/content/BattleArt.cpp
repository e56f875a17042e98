#include "content/BattleArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Paint.h"

namespace {

struct SideLook {
  Color main;
  Color dark;
  Color light;
};

SideLook LookOf(std::string_view side) {
  if (side == "friendly") return {{0.20f, 0.45f, 0.85f, 1}, {0.10f, 0.22f, 0.50f, 1}, {0.55f, 0.75f, 1.0f, 1}};
  if (side == "enemy") return {{0.82f, 0.22f, 0.20f, 1}, {0.45f, 0.08f, 0.08f, 1}, {1.0f, 0.60f, 0.55f, 1}};
  return {{0.55f, 0.55f, 0.58f, 1}, {0.30f, 0.30f, 0.33f, 1}, {0.80f, 0.80f, 0.82f, 1}};
}

constexpr Color kStone{0.72f, 0.68f, 0.60f, 1};
constexpr Color kStoneDark{0.42f, 0.38f, 0.33f, 1};
constexpr Color kOutline{0.12f, 0.10f, 0.09f, 1};
constexpr Color kWood{0.52f, 0.34f, 0.18f, 1};
constexpr Color kSkin{0.96f, 0.80f, 0.62f, 1};

// The mark that tells a side by shape: a round shield (friendly), a pointed banner (enemy), a square (neutral).
void SideMark(Canvas& c, Vec2 centre, float size, std::string_view side) {
  const SideLook look = LookOf(side);
  if (side == "friendly") {
    c.FillCircle(centre, size, Paint::Solid(look.main));
    c.StrokeCircle(centre, size, 2.0f, Paint::Solid(kOutline));
    c.FillCircle(centre, size * 0.35f, Paint::Solid(look.light));
  } else if (side == "enemy") {
    const std::array<Vec2, 3> banner{Vec2{centre.x - size, centre.y - size}, Vec2{centre.x + size, centre.y - size},
                                     Vec2{centre.x, centre.y + size * 1.2f}};
    c.FillPolygon(banner, Paint::Solid(look.main));
    c.StrokePolygon(banner, 2.0f, Paint::Solid(kOutline));
  } else {
    const Rect square{centre.x - size * 0.8f, centre.y - size * 0.8f, size * 1.6f, size * 1.6f};
    c.FillRoundedRect(square, 2.0f, Paint::Solid(look.main));
    c.StrokeRoundedRect(square, 2.0f, 2.0f, Paint::Solid(kOutline));
  }
}

Canvas TowerBody(std::string_view side) {
  const SideLook look = LookOf(side);
  Canvas c(110, 150);
  const Rect wall{20, 40, 70, 100};
  c.FillRoundedRect(wall, 6, Paint::Linear({20, 0}, {90, 0}, kStone, kStoneDark));
  c.StrokeRoundedRect(wall, 6, 3, Paint::Solid(kOutline));
  for (int i = 0; i < 4; ++i) {
    const Rect merlon{18.0f + i * 20.0f, 26, 14, 18};
    c.FillRoundedRect(merlon, 2, Paint::Solid(kStone));
    c.StrokeRoundedRect(merlon, 2, 2.5f, Paint::Solid(kOutline));
  }
  c.FillRoundedRect({42, 100, 26, 40}, 12, Paint::Solid(kOutline));
  c.DrawLine({55, 26}, {55, 4}, 3, Paint::Solid(kWood));
  const std::array<Vec2, 3> flag{Vec2{56, 4}, Vec2{84, 11}, Vec2{56, 18}};
  c.FillPolygon(flag, Paint::Solid(look.main));
  SideMark(c, {55, 72}, 13, side);
  return c;
}

Canvas TowerBase() {
  Canvas c(130, 50);
  c.FillEllipse({65, 25}, {60, 20}, Paint::Radial({65, 25}, 60, Color{0.35f, 0.30f, 0.22f, 0.9f}, Color{0.2f, 0.16f, 0.1f, 0.0f}));
  return c;
}

Canvas Upgrade(int kind) {
  Canvas c(110, 150);
  switch (kind) {
    case 0:  // tower level 1: a gold band
      c.FillRoundedRect({20, 58, 70, 10}, 3, Paint::Solid(Color{0.95f, 0.78f, 0.25f, 1}));
      break;
    case 1:  // tower level 2: two gold bands and a roof star
      c.FillRoundedRect({20, 58, 70, 10}, 3, Paint::Solid(Color{0.95f, 0.78f, 0.25f, 1}));
      c.FillRoundedRect({20, 88, 70, 10}, 3, Paint::Solid(Color{0.95f, 0.78f, 0.25f, 1}));
      c.FillCircle({55, 20}, 7, Paint::Solid(Color{1.0f, 0.9f, 0.35f, 1}));
      break;
    case 2:
    case 3:  // shields on the wall
      c.FillEllipse({28, 110}, {10, 13}, Paint::Solid(Color{0.7f, 0.7f, 0.75f, 1}));
      if (kind == 3) c.FillEllipse({82, 110}, {10, 13}, Paint::Solid(Color{0.7f, 0.7f, 0.75f, 1}));
      break;
    default: {  // archers on the battlements: a bow, two for level 2
      const int count = kind == 4 ? 1 : 2;
      for (int i = 0; i < count; ++i) {
        const float x = count == 1 ? 55.0f : 38.0f + 34.0f * static_cast<float>(i);
        c.FillCircle({x, 20}, 7, Paint::Solid(kSkin));
        c.StrokeEllipse({x + 6, 24}, {5, 11}, 2, Paint::Solid(kWood));
      }
    }
  }
  return c;
}

Canvas Soldier(std::string_view side, std::string_view pose, int frame) {
  const SideLook look = LookOf(side);
  Canvas c(48, 64);
  const float t = static_cast<float>(frame);
  float lean = 0, legA = 0, legB = 0, arm = 0, drop = 0;
  if (pose == "walk") {
    legA = std::sin(t * kPi / 2) * 7;
    legB = -legA;
    arm = legB * 0.8f;
  } else if (pose == "strike") {
    arm = -10.0f + 12.0f * t;
    lean = 3.0f * t;
  } else if (pose == "death") {
    lean = 6.0f * t;
    drop = 8.0f * t;
  }
  const Paint outline = Paint::Solid(kOutline);
  c.DrawLine({22 + lean, 40 + drop}, {18 + legA, 60}, 5, Paint::Solid(look.dark));
  c.DrawLine({26 + lean, 40 + drop}, {30 + legB, 60}, 5, Paint::Solid(look.dark));
  c.FillRoundedRect({14 + lean, 22 + drop, 20, 22}, 5, Paint::Solid(look.main));
  c.StrokeRoundedRect({14 + lean, 22 + drop, 20, 22}, 5, 2, outline);
  c.FillCircle({24 + lean, 15 + drop}, 8, Paint::Solid(kSkin));
  c.StrokeCircle({24 + lean, 15 + drop}, 8, 2, outline);
  c.DrawLine({32 + lean, 28 + drop}, {42 + lean, 18 + arm + drop}, 3, Paint::Solid(Color{0.85f, 0.85f, 0.9f, 1}));
  SideMark(c, {16 + lean, 33 + drop}, 6, side);
  return c;
}

Canvas Obstacle(std::string_view kind) {
  Canvas c(90, 90);
  if (kind == "rock") {
    const std::array<Vec2, 6> rock{Vec2{10, 70}, Vec2{20, 30}, Vec2{45, 15}, Vec2{75, 30}, Vec2{82, 70}, Vec2{45, 80}};
    c.FillPolygon(rock, Paint::Linear({0, 10}, {0, 80}, Color{0.65f, 0.65f, 0.68f, 1}, Color{0.35f, 0.35f, 0.4f, 1}));
    c.StrokePolygon(rock, 3, Paint::Solid(kOutline));
  } else if (kind == "tree") {
    c.FillRoundedRect({39, 50, 12, 35}, 3, Paint::Solid(kWood));
    c.FillCircle({45, 35}, 28, Paint::Radial({38, 28}, 30, Color{0.35f, 0.7f, 0.3f, 1}, Color{0.15f, 0.42f, 0.15f, 1}));
    c.StrokeCircle({45, 35}, 28, 3, Paint::Solid(kOutline));
  } else {
    for (int i = 0; i < 3; ++i) {
      const Rect block{8.0f + 25.0f * static_cast<float>(i), 40.0f - 8.0f * static_cast<float>(i % 2), 24, 38.0f + 8.0f * static_cast<float>(i % 2)};
      c.FillRoundedRect(block, 3, Paint::Solid(kStone));
      c.StrokeRoundedRect(block, 3, 2.5f, Paint::Solid(kOutline));
    }
  }
  return c;
}

Canvas Ring(float thickness, Color color) {
  Canvas c(128, 128);
  c.StrokeCircle({64, 64}, 60, thickness, Paint::Solid(color));
  return c;
}

Canvas Ground(int look) {
  Canvas c(64, 64);
  const float shade = 0.02f * static_cast<float>(look);
  c.Clear(Color{0.36f + shade, 0.55f - shade, 0.28f, 1});
  return c;
}

std::function<Canvas()> PainterFor(const std::string& name) {
  auto side = [&](std::string_view prefix) { return std::string_view(name).substr(prefix.size()); };
  if (name.rfind("tower_body_", 0) == 0) return [s = std::string(side("tower_body_"))] { return TowerBody(s); };
  if (name == "tower_base") return TowerBase;
  if (name == "tower_up1") return [] { return Upgrade(0); };
  if (name == "tower_up2") return [] { return Upgrade(1); };
  if (name == "shield_1") return [] { return Upgrade(2); };
  if (name == "shield_2") return [] { return Upgrade(3); };
  if (name == "archer_1") return [] { return Upgrade(4); };
  if (name == "archer_2") return [] { return Upgrade(5); };
  if (name == "selection") return [] { return Ring(8, Color{1.0f, 0.9f, 0.3f, 0.9f}); };
  if (name == "range_ring") return [] { return Ring(3, Color{1.0f, 1.0f, 1.0f, 0.35f}); };
  if (name == "ring") return [] { return Ring(10, Color::White()); };
  if (name == "ruin_tower") return [] { return Obstacle("wall"); };
  if (name == "ruin_base") return TowerBase;
  if (name == "obstacle_rock") return [] { return Obstacle("rock"); };
  if (name == "obstacle_tree") return [] { return Obstacle("tree"); };
  if (name == "obstacle_wall") return [] { return Obstacle("wall"); };
  if (name == "arrow") return [] {
    Canvas c(40, 8);
    c.DrawLine({2, 4}, {34, 4}, 2, Paint::Solid(kWood));
    const std::array<Vec2, 3> tip{Vec2{32, 0}, Vec2{40, 4}, Vec2{32, 8}};
    c.FillPolygon(tip, Paint::Solid(kOutline));
    return c;
  };
  if (name == "drag_head") return [] {
    Canvas c(60, 50);
    const std::array<Vec2, 3> head{Vec2{0, 50}, Vec2{30, 0}, Vec2{60, 50}};
    c.FillPolygon(head, Paint::Solid(Color{1.0f, 0.92f, 0.4f, 0.95f}));
    c.StrokePolygon(head, 3, Paint::Solid(kOutline));
    return c;
  };
  if (name == "drag_shaft") return [] {
    Canvas c(24, 100);
    c.FillRoundedRect({4, 0, 16, 100}, 6, Paint::Solid(Color{1.0f, 0.92f, 0.4f, 0.85f}));
    return c;
  };
  if (name.rfind("ground_", 0) == 0) return [look = std::atoi(name.c_str() + 7)] { return Ground(look); };
  if (name.rfind("soldier_", 0) == 0) {
    // soldier_<side>_<pose>_<frame>
    const auto a = name.find('_', 8), b = name.rfind('_');
    if (a == std::string::npos || b <= a) return nullptr;
    return [s = name.substr(8, a - 8), pose = name.substr(a + 1, b - a - 1), f = std::atoi(name.c_str() + b + 1)] {
      return Soldier(s, pose, f);
    };
  }
  return nullptr;
}

Vec2 PivotFor(const std::string& name) {
  if (name.rfind("soldier_", 0) == 0) return {0.5f, 0.1f};
  if (name == "drag_shaft") return {0.5f, 1.0f};
  if (name == "drag_head") return {0.5f, 1.0f};
  return {0.5f, 0.5f};
}

float PixelsPerUnitFor(const std::string& name) {
  if (name.rfind("soldier_", 0) == 0) return 320.0f;
  if (name == "range_ring" || name == "ring") return 64.0f;  // 2 units across: the ring's scale is its radius
  if (name == "drag_shaft") return 100.0f;
  return 100.0f;
}

}  // namespace

std::shared_ptr<const Sprite> BattleArt::Get(std::string_view name) {
  const std::string key(name);
  const auto painter = PainterFor(key);
  if (!painter) {
    Log::Error("No battle art named \"" + key + "\"");
    return nullptr;
  }
  return Sprite::GetOrCreate(key, painter, PivotFor(key), PixelsPerUnitFor(key));
}
