/*
 * Paints the castle's buildings and the upgrade dust as flat shapes on a square canvas of 256
 * units, where y grows downward. The type selects colours and a roof kind, and the look decides
 * how far the painting goes: foundations and silhouette return early, while the two levels go on
 * through wall, door, windows and roof. Building and Dust hand the painting over as a callback
 * together with a sprite name, which for a building is made from its type and look.
 */
#include "content/CastleArt.h"

#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

namespace {
constexpr int kSize = 256;
constexpr Color kOutline{0.12f, 0.1f, 0.08f, 1};

// Each building's own colour and roof, so that no two look alike even without colour.
struct Style {
  // Darker shades of it also colour the door, the wall's right side and the mine's gable.
  Color wall;
  // Also the colour of the flag on a flat roof and of the four lumps on a mine.
  Color roof;
  int roofKind;  // 0 pointed, 1 flat with battlements, 2 dome, 3 mine entrance
};

Style StyleOf(BuildingType type) {
  switch (type) {
    case BuildingType::GoldMine: return {{0.55f, 0.45f, 0.32f, 1}, {0.95f, 0.78f, 0.2f, 1}, 3};
    case BuildingType::CrystalMine: return {{0.45f, 0.45f, 0.55f, 1}, {0.45f, 0.8f, 1.0f, 1}, 3};
    case BuildingType::Barracs: return {{0.62f, 0.52f, 0.42f, 1}, {0.72f, 0.2f, 0.18f, 1}, 1};
    case BuildingType::ArcherTower: return {{0.6f, 0.58f, 0.52f, 1}, {0.2f, 0.45f, 0.25f, 1}, 0};
    case BuildingType::MageTower: return {{0.5f, 0.42f, 0.62f, 1}, {0.35f, 0.2f, 0.6f, 1}, 0};
    case BuildingType::HeroTower: return {{0.7f, 0.64f, 0.5f, 1}, {0.85f, 0.65f, 0.15f, 1}, 2};
  }
  // Reached only by a value outside the cases above; the roof kind is then 0, the pointed one.
  return {};
}

// Alpha is left as it is, so a factor of 0.75 takes a channel from 0.6 to 0.45 without making the
// paint see-through.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// `top` is the y of the wall's upper edge, so subtracting from it goes up into the roof.
void PaintRoof(Canvas& c, const Style& s, float left, float right, float top) {
  const Paint roof = Paint::Solid(s.roof);
  const float mid = (left + right) * 0.5f;
  switch (s.roofKind) {
    case 0: {
      const Vec2 cone[] = {{left - 12, top}, {mid, top - 70}, {right + 12, top}};
      c.FillPolygon(cone, roof);
      c.StrokePolygon(cone, 4, Paint::Solid(kOutline));
      break;
    }
    case 1:
      // Blocks stand 36 apart: a level 1 wall from 68 to 188 gets three, at 68, 104 and 140, and a
      // level 2 wall from 53 to 203 gets four. Each reaches two units below `top`, so no gap shows
      // above the wall.
      for (float x = left; x + 18 <= right + 1; x += 36) {
        c.FillRoundedRect({x, top - 26, 22, 28}, 2, Paint::Solid(s.wall));
        c.StrokeRoundedRect({x, top - 26, 22, 28}, 2, 3, Paint::Solid(kOutline));
      }
      c.FillRoundedRect({mid - 3, top - 80, 6, 60}, 2, Paint::Solid(kOutline));
      c.FillPolygon(std::vector<Vec2>{{mid + 3, top - 80}, {mid + 48, top - 66}, {mid + 3, top - 52}}, roof);
      break;
    case 2:
      c.FillEllipse({mid, top}, {(right - left) * 0.5f + 6, 50}, roof);
      c.StrokeEllipse({mid, top}, {(right - left) * 0.5f + 6, 50}, 4, Paint::Solid(kOutline));
      break;
    default:
      c.FillPolygon(std::vector<Vec2>{{left - 10, top}, {mid, top - 40}, {right + 10, top}}, Paint::Solid(Darker(s.wall, 0.8f)));
      // The lumps run evenly from left + 20 to right - 20: on a wall 120 wide the step is 80 / 3,
      // about 27, so circles 20 across stay apart.
      for (int i = 0; i < 4; ++i)
        c.FillCircle({left + 20 + i * (right - left - 40) / 3, top - 8}, 10, roof);
      break;
  }
}

// Later shapes cover earlier ones, so the order of the calls is the order of depth.
Canvas PaintBuilding(BuildingType type, CastleArt::Look look) {
  Canvas c(kSize, kSize);
  const Style s = StyleOf(type);
  // The plot every building stands on.
  c.FillEllipse({128, 228}, {112, 22}, Paint::Solid(Color{0.35f, 0.28f, 0.18f, 1}));
  if (look == CastleArt::Look::Base) {
    // Foundations only: stones laid out where the building will stand.
    for (int i = 0; i < 5; ++i)
      c.FillRoundedRect({38.0f + i * 38, 200, 30, 22}, 5, Paint::Solid(Color{0.6f, 0.58f, 0.55f, 1}));
    return c;
  }
  const bool second = look == CastleArt::Look::Level2;
  // Every wall ends at y 220, so a smaller `top` means a taller one: 150 by 128 at level 2 against
  // 120 by 100 at level 1.
  const float width = second ? 150.0f : 120.0f;
  const float top = second ? 92.0f : 120.0f;
  const float left = 128 - width * 0.5f, right = 128 + width * 0.5f;
  // `second` is false here, so the silhouette has exactly the outline of the level 1 wall.
  if (look == CastleArt::Look::Silhouette) {
    const Color ghost{1, 1, 1, 0.28f};
    c.FillRoundedRect({left, top, width, 220 - top}, 6, Paint::Solid(ghost));
    c.StrokeRoundedRect({left, top, width, 220 - top}, 6, 3, Paint::Solid(Color{1, 1, 1, 0.6f}));
    return c;
  }
  c.FillRoundedRect({left, top, width, 220 - top}, 6, Paint::Linear({left, 0}, {right, 0}, s.wall, Darker(s.wall, 0.75f)));
  c.StrokeRoundedRect({left, top, width, 220 - top}, 6, 4, Paint::Solid(kOutline));
  // The door, and windows: one row at level 1, two at level 2.
  c.FillRoundedRect({112, 176, 32, 44}, 12, Paint::Solid(Darker(s.wall, 0.35f)));
  // Rows are 40 apart: at level 2 they start at y 112 and 152, and the lower one ends at 174, just
  // above the door's top at 176.
  for (int row = 0; row < (second ? 2 : 1); ++row)
    for (float x : {left + 18, right - 34}) c.FillRoundedRect({x, top + 20 + row * 40, 16, 22}, 4, Paint::Solid(Color{1.0f, 0.9f, 0.5f, 1}));
  PaintRoof(c, s, left, right, top);
  if (second) {
    // A banner marks the higher level.
    c.FillPolygon(std::vector<Vec2>{{right - 4, top + 10}, {right + 24, top + 18}, {right - 4, top + 50}}, Paint::Solid(Color{0.85f, 0.15f, 0.15f, 1}));
  }
  return c;
}

// The text goes into the sprite's name, so two looks must not share one.
const char* LookName(CastleArt::Look look) {
  switch (look) {
    case CastleArt::Look::Base: return "base";
    case CastleArt::Look::Silhouette: return "silhouette";
    case CastleArt::Look::Level1: return "lvl1";
    case CastleArt::Look::Level2: return "lvl2";
  }
  return "";
}
}  // namespace

namespace CastleArt {

std::shared_ptr<const Sprite> Building(BuildingType type, Look look) {
  const std::string name = "castle_building_" + std::to_string(static_cast<int>(type)) + "_" + LookName(look);
  // Type and look are captured by value, so the callback stays valid after this function has
  // returned.
  return Sprite::GetOrCreateDeferred(name, [type, look] { return PaintBuilding(type, look); });
}

std::shared_ptr<const Sprite> Dust() {
  return Sprite::GetOrCreateDeferred("castle_dust", [] {
    Canvas c(kSize, kSize);
    const Color dust{0.78f, 0.7f, 0.58f, 0.92f};
    // Each puff's highlight sits up and to the left of its centre: the first, at (70, 170) with
    // radius 60, is lit from (52, 152).
    for (auto [x, y, r] : {std::tuple{70.0f, 170.0f, 60.0f}, {130.0f, 150.0f, 75.0f}, {190.0f, 175.0f, 58.0f},
                           {100.0f, 100.0f, 55.0f}, {165.0f, 95.0f, 52.0f}, {128.0f, 200.0f, 55.0f}})
      c.FillCircle({x, y}, r, Paint::Radial({x - r * 0.3f, y - r * 0.3f}, r * 1.2f, Color{0.92f, 0.86f, 0.76f, 0.95f}, dust));
    // Scaffolding poles poke out of the cloud.
    for (float x : {60.0f, 196.0f}) c.DrawLine({x, 40}, {x, 230}, 7, Paint::Solid(Color{0.45f, 0.3f, 0.15f, 1}));
    c.DrawLine({50, 60}, {206, 60}, 7, Paint::Solid(Color{0.45f, 0.3f, 0.15f, 1}));
    return c;
  });
}

}  // namespace CastleArt
