/*
 * Supplies the colours, noise and outlined shapes from which battle art is drawn. Side picks a
 * palette and EmblemOutline a shape from the same side name, and Emblem layers the two through the
 * outline helpers. Coordinates are in canvas pixels with y growing downwards. Apart from the
 * colour-blind switch that Side reads, the functions depend only on their arguments, so equal
 * input gives equal art.
 */
#include "content/ArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "content/SideColours.h"

// A name other than "friendly" or "enemy" gets the neutral greys. The switch is read on each call,
// so a change affects only what is coloured afterwards.
ArtKit::SidePalette ArtKit::Side(std::string_view side) {
  if (SideColours::colourBlind) {
    // Blue, orange and grey from the palette of Okabe, M. and Ito, K., "Color Universal Design (CUD):
    // how to make figures and presentations that are friendly to colorblind people" (2008),
    // https://jfly.uni-koeln.de/color/ : blue #0072B2 with sky blue #56B4E9 as its light tone, orange
    // #E69F00, and the grey #999999 that R's "Okabe-Ito" palette adds to it. The dark tones are the
    // same hues darkened for outlines and shadows.
    if (side == "friendly") return {{0.0f, 0.447f, 0.698f, 1}, {0.0f, 0.22f, 0.36f, 1}, {0.337f, 0.706f, 0.914f, 1}};
    if (side == "enemy") return {{0.902f, 0.624f, 0.0f, 1}, {0.50f, 0.33f, 0.0f, 1}, {1.0f, 0.84f, 0.50f, 1}};
    return {{0.6f, 0.6f, 0.6f, 1}, {0.33f, 0.33f, 0.33f, 1}, {0.86f, 0.86f, 0.86f, 1}};
  }
  if (side == "friendly") return {{0.22f, 0.47f, 0.90f, 1}, {0.11f, 0.22f, 0.52f, 1}, {0.62f, 0.82f, 1.0f, 1}};
  if (side == "enemy") return {{0.86f, 0.20f, 0.18f, 1}, {0.46f, 0.07f, 0.08f, 1}, {1.0f, 0.62f, 0.50f, 1}};
  return {{0.58f, 0.58f, 0.60f, 1}, {0.32f, 0.32f, 0.35f, 1}, {0.85f, 0.85f, 0.86f, 1}};
}

// `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that range go past the two
// colours. Alpha is mixed too.
Color ArtKit::Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color ArtKit::Darker(Color c, float by) { return {c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), c.a}; }

Color ArtKit::Lighter(Color c, float by) {
  return {c.r + (1 - c.r) * by, c.g + (1 - c.g) * by, c.b + (1 - c.b) * by, c.a};
}

Color ArtKit::WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

namespace {

// A repeatable pseudo-random value from 0 to 1 for one grid corner, the same for the same corner,
// period and seed. `period` must be above zero.
float Lattice(int x, int y, int period, int seed) {
  // The remainder of a negative number is negative in C++, so the period is added and the
  // remainder taken again: with period 8, -1 becomes 7, which makes the left edge meet the right
  // one.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  // Unsigned arithmetic wraps on overflow by definition, which the mixing relies on; with signed
  // ints it would be undefined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Eases 0..1 with a flat slope at both ends, so neighbouring noise cells join without visible
// creases; 0.25 becomes about 0.156.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float ArtKit::Noise(float x, float y, int period, int seed) {
  // floor, not a plain cast, keeps negative positions right: -0.25 lies in cell -1 at fraction
  // 0.75, while a cast would give cell 0.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
  const float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
  const float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
  // Blends the upper pair of corners and the lower pair along x, then the two results along y.
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

std::vector<Vec2> ArtKit::EllipsePoints(Vec2 centre, Vec2 radii, float angle, int count) {
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(count));
  const float ca = std::cos(angle), sa = std::sin(angle);
  for (int i = 0; i < count; ++i) {
    // Dividing by `count` stops one step short of a full turn, so the first point is not repeated
    // at the end of the closed outline.
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
    const float x = std::cos(t) * radii.x, y = std::sin(t) * radii.y;
    points.push_back({centre.x + x * ca - y * sa, centre.y + x * sa + y * ca});
  }
  return points;
}

std::vector<Vec2> ArtKit::EmblemOutline(Vec2 c, float s, std::string_view side) {
  if (side == "friendly") return EllipsePoints(c, {s, s}, 0, 28);
  if (side == "enemy") {
    const float w = s * 0.72f;
    // Starts at the top left; the straight sides end at 0.35 of the size below the centre and meet
    // in a point at 1.05.
    return {{c.x - w, c.y - s}, {c.x + w, c.y - s}, {c.x + w, c.y + s * 0.35f}, {c.x, c.y + s * 1.05f},
            {c.x - w, c.y + s * 0.35f}};
  }
  const float h = s * 0.8f;
  return {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
}

// Painted from back to front: the shaded body with its outline, the inner rim, then the side's
// mark, a boss for friendly and a chevron for enemy. Neutral gets no mark.
void ArtKit::Emblem(Canvas& canvas, Vec2 c, float s, std::string_view side, float outline) {
  const SidePalette look = Side(side);
  const auto shape = EmblemOutline(c, s, side);
  // The gradient's centre sits up and to the left of the middle, in keeping with the light
  // direction of the other art.
  const Vec2 light{c.x - s * 0.4f, c.y - s * 0.5f};
  Outlined(canvas, shape, Paint::Radial(light, s * 1.6f, Lighter(look.main, 0.25f), look.dark), outline);
  // An inner rim in the light colour keeps the shape readable when the sprite is small.
  const auto inner = EmblemOutline({c.x, c.y - (side == "enemy" ? s * 0.04f : 0.0f)}, s * 0.66f, side);
  canvas.StrokePolygon(inner, std::max(1.0f, s * 0.13f), Paint::Solid(WithAlpha(look.light, 0.85f)));
  if (side == "friendly") {
    OutlinedCircle(canvas, c, s * 0.26f, Paint::Radial({c.x - s * 0.08f, c.y - s * 0.1f}, s * 0.3f, Color::White(),
                                                       look.light), std::max(1.0f, outline * 0.6f));
  } else if (side == "enemy") {
    const std::array<Vec2, 3> chevron{Vec2{c.x - s * 0.32f, c.y - s * 0.25f}, Vec2{c.x + s * 0.32f, c.y - s * 0.25f},
                                      Vec2{c.x, c.y + s * 0.3f}};
    canvas.FillPolygon(chevron, Paint::Solid(look.light));
  }
}

void ArtKit::Outlined(Canvas& canvas, std::span<const Vec2> points, const Paint& fill, float outline) {
  // The fill goes first because the stroke would otherwise be partly painted over. An outline of
  // zero or less leaves the shape without an edge.
  canvas.FillPolygon(points, fill);
  if (outline > 0) canvas.StrokePolygon(points, outline, Paint::Solid(kOutline));
}

void ArtKit::Limb(Canvas& canvas, Vec2 from, Vec2 to, float width, Color fill, float outline) {
  // The outline is a wider dark line under the coloured one: width 10 with outline 2 draws 14,
  // then 10, leaving 2 pixels on each side. The limb thus grows outwards by the outline.
  canvas.DrawLine(from, to, width + 2 * outline, Paint::Solid(kOutline));
  canvas.DrawLine(from, to, width, Paint::Solid(fill));
}

void ArtKit::OutlinedCircle(Canvas& canvas, Vec2 centre, float radius, const Paint& fill, float outline) {
  // Here the rim straddles the radius: radius 10 with outline 2 draws a dark disc of 11 and a fill
  // of 9.
  canvas.FillCircle(centre, radius + outline * 0.5f, Paint::Solid(kOutline));
  canvas.FillCircle(centre, radius - outline * 0.5f, fill);
}
