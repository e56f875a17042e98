#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Canvas.h"
#include "platform/render/Paint.h"

// The colours and the small drawing moves that all procedural battle art shares: side palettes, the
// side's emblem shape, outlined parts and tileable noise. Light comes from the upper left.
class ArtKit {
 public:
  struct SidePalette {
    Color main;
    Color dark;
    Color light;
  };
  static SidePalette Side(std::string_view side);

  static constexpr Color kOutline{0.11f, 0.09f, 0.10f, 1};
  static constexpr Color kStone{0.74f, 0.71f, 0.64f, 1};
  static constexpr Color kStoneLight{0.88f, 0.86f, 0.79f, 1};
  static constexpr Color kStoneDark{0.45f, 0.42f, 0.39f, 1};
  static constexpr Color kWood{0.55f, 0.35f, 0.18f, 1};
  static constexpr Color kWoodDark{0.33f, 0.20f, 0.10f, 1};
  static constexpr Color kGold{0.98f, 0.80f, 0.25f, 1};
  static constexpr Color kGoldDark{0.70f, 0.48f, 0.10f, 1};
  static constexpr Color kSteel{0.80f, 0.83f, 0.88f, 1};
  static constexpr Color kSteelDark{0.45f, 0.48f, 0.55f, 1};
  static constexpr Color kSkin{0.97f, 0.78f, 0.60f, 1};

  static Color Mix(Color a, Color b, float t);
  static Color Darker(Color c, float by);   // towards black, alpha kept
  static Color Lighter(Color c, float by);  // towards white, alpha kept
  static Color WithAlpha(Color c, float alpha);

  // Smooth value noise in 0..1 that repeats every `period` cells in x and y.
  static float Noise(float x, float y, int period, int seed);

  // The side's shape, `size` being half its height: a round shield (friendly), a banner with a point
  // at the bottom (enemy), a plain square (neutral). Filled, rimmed and outlined.
  static void Emblem(Canvas& canvas, Vec2 centre, float size, std::string_view side, float outline);
  static std::vector<Vec2> EmblemOutline(Vec2 centre, float size, std::string_view side);

  // A polygon filled with `fill` and outlined `outline` pixels wide.
  static void Outlined(Canvas& canvas, std::span<const Vec2> points, const Paint& fill, float outline);
  // A round-capped limb, sword blade or pole with a dark outline around it.
  static void Limb(Canvas& canvas, Vec2 from, Vec2 to, float width, Color fill, float outline);
  static void OutlinedCircle(Canvas& canvas, Vec2 centre, float radius, const Paint& fill, float outline);
  // Points of an ellipse turned by `angle` radians.
  static std::vector<Vec2> EllipsePoints(Vec2 centre, Vec2 radii, float angle, int count);
};
