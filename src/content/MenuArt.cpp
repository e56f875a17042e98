/*
 * Paints the menu's pictures from simple shapes and offers each one as a shared sprite. Every
 * painter in the unnamed namespace starts its own canvas, lays shapes on it from back to front and
 * returns it by value, so the painters share nothing but constants. The MenuArt functions at the
 * end pair a painter with a sprite name and hand both to Sprite::GetOrCreateDeferred. Coordinates
 * are canvas units with y growing downwards, and gradients are placed in those same coordinates,
 * not relative to the shape they fill. A later call covers an earlier one, so the order of calls
 * is part of each drawing.
 */
#include "content/MenuArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

namespace {
// Used wherever a picture wants a neutral dark edge; the coin, crystal and star take a darker tone
// of their own colour instead.
constexpr Color kOutline{0.12f, 0.09f, 0.06f, 1.0f};

// The gradient starts at (26, 24), up and left of the coin's centre, which puts the highlight
// there. Radius 29 leaves 3 units to the canvas edge, enough for the rim's stroke.
Canvas PaintCoin() {
  Canvas c(64, 64);
  c.FillCircle({32, 32}, 29, Paint::Radial({26, 24}, 34, Color{1.0f, 0.93f, 0.55f, 1}, Color{0.8f, 0.55f, 0.1f, 1}));
  c.StrokeCircle({32, 32}, 29, 3, Paint::Solid(Color{0.45f, 0.3f, 0.05f, 1}));
  c.StrokeCircle({32, 32}, 19, 3, Paint::Solid(Color{0.7f, 0.48f, 0.08f, 1}));
  return c;
}

// The facet line must end on the gem's two side corners, (8, 24) and (56, 24), so move them
// together. It is drawn last so that its translucent white lies over the fill.
Canvas PaintCrystal() {
  Canvas c(64, 64);
  const Vec2 gem[] = {{32, 3}, {56, 24}, {32, 61}, {8, 24}};
  c.FillPolygon(gem, Paint::Linear({8, 0}, {56, 64}, Color{0.7f, 0.95f, 1.0f, 1}, Color{0.2f, 0.45f, 0.95f, 1}));
  c.StrokePolygon(gem, 3, Paint::Solid(Color{0.1f, 0.15f, 0.4f, 1}));
  c.DrawLine({8, 24}, {56, 24}, 2, Paint::Solid(Color{1, 1, 1, 0.6f}));
  return c;
}

// Returns ten corners, alternately on the outer and the inner radius, 36 degrees apart. The angle
// starts at -90 degrees, which is straight up because y grows downwards, so corner 0 is the top
// tip and the even corners are the five tips.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = -std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return points;
}

Canvas PaintStar() {
  Canvas c(64, 64);
  // The centre sits at y 34, not 32, because a star reaches further up than down: its tips span y
  // from 4 to about 58, which looks centred in 64.
  const auto star = StarPoints({32, 34}, 30, 13);
  c.FillPolygon(star, Paint::Radial({28, 26}, 34, Color{1.0f, 0.97f, 0.6f, 1}, Color{0.95f, 0.65f, 0.05f, 1}));
  c.StrokePolygon(star, 3, Paint::Solid(Color{0.5f, 0.3f, 0.02f, 1}));
  return c;
}

// Both directions share one drawing: only the pole's x and the tip's x change, and every other x
// is worked out from them. The cloth is 92 wide either way, from 28 to 120 or from 100 to 8.
Canvas PaintFlag(bool complete, bool left) {
  Canvas c(128, 160);
  const float pole = left ? 100.0f : 28.0f;
  const float tip = left ? 8.0f : 120.0f;
  c.FillRoundedRect({pole - 4, 8, 8, 148}, 3, Paint::Solid(Color{0.45f, 0.3f, 0.15f, 1}));
  // The third corner is the notch of the swallowtail, three quarters of the way from pole to tip:
  // x 97 on a right flag, 31 on a left one. Since tip - pole carries the sign, the formula serves
  // both.
  const Vec2 cloth[] = {{pole, 14}, {tip, 34}, {pole + (tip - pole) * 0.75f, 56}, {tip, 80}, {pole, 96}};
  const Color top = complete ? Color{0.45f, 0.85f, 0.35f, 1} : Color{0.95f, 0.35f, 0.25f, 1};
  const Color bottom = complete ? Color{0.15f, 0.5f, 0.15f, 1} : Color{0.6f, 0.1f, 0.08f, 1};
  c.FillPolygon(cloth, Paint::Linear({0, 14}, {0, 96}, top, bottom));
  c.StrokePolygon(cloth, 3, Paint::Solid(kOutline));
  c.FillEllipse({pole, 152}, {22, 6}, Paint::Solid(Color{0, 0, 0, 0.3f}));
  // The leaves mirror around a point 45% along the cloth, x 69.4 on a right flag. Each arc climbs
  // from y 86 to 59 while its distance from that middle grows from 10 to 16, so the laurel opens
  // upwards.
  if (complete) {
    // A laurel: two arcs of leaves under the number.
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 4; ++i)
        c.FillEllipse({pole + (tip - pole) * 0.45f + side * (10.0f + i * 2.0f), 86.0f - i * 9.0f}, {5, 3},
                      Paint::Solid(Color{0.95f, 0.85f, 0.3f, 1}));
  }
  return c;
}

// Everything that touches the top or bottom edge must be the same for both bends, since tiles of
// either kind meet there. Only the bushes and the road's middle depend on bendLeft.
Canvas PaintMapTile(bool bendLeft) {
  Canvas c(270, 150);
  c.Clear(Color{0.36f, 0.6f, 0.28f, 1});
  // Tufts of grass and a few bushes, placed by a fixed pattern so every tile matches. A tuft cut by the
  // top or bottom edge is finished on the tile next to it, so the tiles show no seam.
  for (int i = 0; i < 28; ++i) {
    // 97 shares no factor with 270, nor 53 with 150, so no two of the 28 tufts repeat an x or a y.
    // The multipliers scatter them without a random generator.
    const float x = static_cast<float>((i * 97) % 270);
    const float y = static_cast<float>((i * 53) % 150);
    // The tuft with i = 17 lands at (29, 1) and loses its upper part at the top edge; its copy at
    // y 151 paints that part along the bottom edge. The offsets must equal the tile's height.
    for (const float wrap : {-150.0f, 0.0f, 150.0f})
      c.FillEllipse({x, y + wrap}, {6, 3}, Paint::Solid(Color{0.3f, 0.52f, 0.22f, 1}));
  }
  // The bushes stand on the side away from the bend, to keep them off the road. Their y runs from
  // 18 to 122 including the radius, so they never reach an edge and need no wrapped copies.
  for (int i = 0; i < 3; ++i) {
    const float x = bendLeft ? 210.0f - i * 18.0f : 60.0f + i * 18.0f;
    c.FillCircle({x, 30.0f + i * 40.0f}, 12, Paint::Radial({x - 3, 26.0f + i * 40.0f}, 14, Color{0.3f, 0.62f, 0.25f, 1},
                                                           Color{0.15f, 0.38f, 0.12f, 1}));
  }
  // The road enters at the bottom middle and leaves at the top middle, bending to one side. It runs
  // straight up at both edges (a squared sine), so it joins the next tile's road without a kink.
  std::vector<Vec2> road;
  for (int i = 0; i <= 20; ++i) {
    // t runs from 0 at the bottom edge to 1 at the top. Halfway, at y 75, the sine is 1 and the
    // road is 80 units off the middle: x 215, or 55 when it bends left. At both ends the offset is
    // zero, so x is 135.
    const float t = static_cast<float>(i) / 20.0f;
    const float s = std::sin(t * std::numbers::pi_v<float>);
    const float bend = s * s * 80.0f * (bendLeft ? -1.0f : 1.0f);
    road.push_back({135.0f + bend, 150.0f - t * 150.0f});
  }
  // The wide dark stroke goes first; the narrower light one over it leaves a border of 4 units on
  // each side.
  c.StrokePolyline(road, 26, Paint::Solid(Color{0.55f, 0.42f, 0.25f, 1}));
  c.StrokePolyline(road, 18, Paint::Solid(Color{0.82f, 0.7f, 0.48f, 1}));
  return c;
}

// As wide as a map tile, and its sky fades into the tile's meadow green, so that it can sit on top
// of the last tile.
Canvas PaintSummit() {
  Canvas c(270, 150);
  c.FillRoundedRect({0, 0, 270, 150}, 0, Paint::Linear({0, 0}, {0, 150}, Color{0.55f, 0.75f, 0.95f, 1}, Color{0.36f, 0.6f, 0.28f, 1}));
  const Vec2 far[] = {{0, 120}, {60, 40}, {110, 100}, {170, 25}, {230, 95}, {270, 60}, {270, 150}, {0, 150}};
  c.FillPolygon(far, Paint::Linear({0, 25}, {0, 150}, Color{0.6f, 0.62f, 0.7f, 1}, Color{0.35f, 0.38f, 0.45f, 1}));
  // The snow caps repeat two corners of the ridge above and must move with them. A cap is 14 wide
  // to each side at 20 below the peak, where the narrowest slope is 15 out, so no white spills
  // over the sky.
  for (const Vec2 peak : {Vec2{60, 40}, Vec2{170, 25}})
    c.FillPolygon(std::vector<Vec2>{peak, {peak.x + 14, peak.y + 20}, {peak.x - 14, peak.y + 20}}, Paint::Solid(Color::White()));
  // Covers the mountains' foot with the exact colour the map tile is cleared to; a different green
  // here would show a line where the two pictures meet.
  c.FillRoundedRect({0, 132, 270, 18}, 0, Paint::Solid(Color{0.36f, 0.6f, 0.28f, 1}));
  return c;
}

// The towers come after the wall and overlap its ends, and the wall's outline comes after the
// battlements and the gate, so it runs across their joints.
Canvas PaintCastle() {
  Canvas c(256, 256);
  // One gradient in canvas coordinates serves wall, towers and battlements, so parts at the same
  // height get the same shade and read as one building.
  const Paint stone = Paint::Linear({0, 60}, {0, 230}, Color{0.78f, 0.76f, 0.72f, 1}, Color{0.5f, 0.48f, 0.46f, 1});
  c.FillEllipse({128, 232}, {120, 18}, Paint::Solid(Color{0, 0, 0, 0.25f}));
  c.FillRoundedRect({48, 110, 160, 120}, 4, stone);
  for (float x : {28.0f, 188.0f}) {
    c.FillRoundedRect({x, 70, 40, 160}, 3, stone);
    const Vec2 roof[] = {{x - 8, 72}, {x + 20, 22}, {x + 48, 72}};
    c.FillPolygon(roof, Paint::Solid(Color{0.2f, 0.35f, 0.75f, 1}));
    c.StrokePolygon(roof, 3, Paint::Solid(kOutline));
    c.StrokeRoundedRect({x, 70, 40, 160}, 3, 3, Paint::Solid(kOutline));
  }
  // Five merlons at x 52 to 180, 32 apart and 22 wide, leaving gaps of 10. They reach down to y
  // 114, past the wall's top at 110, so no gap opens between them.
  for (int i = 0; i < 5; ++i) c.FillRoundedRect({52.0f + i * 32.0f, 96, 22, 18}, 2, stone);
  c.FillRoundedRect({104, 160, 48, 70}, 22, Paint::Solid(Color{0.3f, 0.2f, 0.1f, 1}));
  c.StrokeRoundedRect({48, 110, 160, 120}, 4, 3, Paint::Solid(kOutline));
  c.FillRoundedRect({124, 20, 4, 80}, 1, Paint::Solid(kOutline));
  const Vec2 banner[] = {{128, 22}, {168, 34}, {128, 46}};
  c.FillPolygon(banner, Paint::Solid(Color{0.25f, 0.45f, 0.95f, 1}));
  return c;
}

Canvas PaintStall() {
  Canvas c(256, 256);
  c.FillEllipse({128, 236}, {110, 14}, Paint::Solid(Color{0, 0, 0, 0.25f}));
  c.FillRoundedRect({40, 120, 176, 110}, 6, Paint::Solid(Color{0.6f, 0.4f, 0.2f, 1}));
  c.StrokeRoundedRect({40, 120, 176, 110}, 6, 3, Paint::Solid(kOutline));
  // Six strips of 35 fill x 24 to 234, the width of the outline drawn after them. Each strip's
  // middle corner hangs to y 124, over the counter's top edge at 120, which is why the awning is
  // painted after the counter.
  for (int i = 0; i < 6; ++i) {
    const Color stripe = i % 2 == 0 ? Color{0.9f, 0.25f, 0.2f, 1} : Color{0.97f, 0.93f, 0.85f, 1};
    const float x = 24.0f + i * 35.0f;
    const Vec2 cloth[] = {{x, 60}, {x + 35, 60}, {x + 35, 110}, {x + 17.5f, 124}, {x, 110}};
    c.FillPolygon(cloth, Paint::Solid(stripe));
  }
  c.StrokeRoundedRect({24, 60, 210, 52}, 2, 3, Paint::Solid(kOutline));
  for (int i = 0; i < 3; ++i) c.FillCircle({90.0f + i * 38.0f, 170}, 14, Paint::Radial({86.0f + i * 38.0f, 166}, 16, Color{0.7f, 0.95f, 1.0f, 1}, Color{0.2f, 0.45f, 0.95f, 1}));
  return c;
}

// Built from back to front: feet, body, head, face, then the club and the hands. The feet have no
// outline of their own, and the body's outline covers their upper edge.
Canvas PaintGiant() {
  Canvas c(160, 200);
  const Paint skin = Paint::Radial({70, 90}, 90, Color{0.55f, 0.75f, 0.4f, 1}, Color{0.25f, 0.45f, 0.2f, 1});
  c.FillEllipse({50, 178}, {20, 14}, skin);
  c.FillEllipse({110, 178}, {20, 14}, skin);
  c.FillEllipse({80, 120}, {56, 60}, skin);
  c.StrokeEllipse({80, 120}, {56, 60}, 3, Paint::Solid(kOutline));
  c.FillEllipse({80, 130}, {34, 28}, Paint::Solid(Color{0.55f, 0.4f, 0.25f, 1}));  // loincloth
  c.FillCircle({80, 52}, 34, skin);
  c.StrokeCircle({80, 52}, 34, 3, Paint::Solid(kOutline));
  c.FillCircle({68, 46}, 6, Paint::Solid(Color::White()));
  c.FillCircle({92, 46}, 6, Paint::Solid(Color::White()));
  c.FillCircle({69, 47}, 3, Paint::Solid(kOutline));
  c.FillCircle({91, 47}, 3, Paint::Solid(kOutline));
  c.DrawLine({66, 68}, {94, 68}, 3, Paint::Solid(kOutline));
  // Two tusks standing on the mouth line at y 68 and pointing up to y 60; painted after the line
  // so that they cover it.
  for (float x : {70.0f, 88.0f}) c.FillPolygon(std::vector<Vec2>{{x - 4, 68}, {x + 4, 68}, {x, 60}}, Paint::Solid(Color::White()));
  // The club raised in the right hand.
  c.DrawLine({136, 110}, {150, 30}, 10, Paint::Solid(Color{0.45f, 0.3f, 0.15f, 1}));
  // The knob hides the club's upper end, and the hand painted next covers the lower end, so the
  // club looks gripped.
  c.FillCircle({150, 26}, 12, Paint::Solid(Color{0.4f, 0.26f, 0.12f, 1}));
  c.FillEllipse({134, 112}, {14, 12}, skin);
  c.FillEllipse({26, 118}, {14, 12}, skin);
  return c;
}

Canvas PaintPlatform() {
  Canvas c(220, 60);
  c.FillEllipse({110, 34}, {106, 24}, Paint::Linear({0, 10}, {0, 58}, Color{0.6f, 0.55f, 0.5f, 1}, Color{0.35f, 0.3f, 0.28f, 1}));
  c.StrokeEllipse({110, 34}, {106, 24}, 3, Paint::Solid(kOutline));
  c.FillEllipse({110, 28}, {90, 14}, Paint::Solid(Color{0.45f, 0.65f, 0.32f, 1}));
  return c;
}

// Sixteen corners, 22.5 degrees apart, alternate between radius 29 and 22, which gives eight
// pointed teeth. The hub is a blue disc and not a hole, so it keeps its colour on any background.
Canvas PaintGear() {
  Canvas c(64, 64);
  std::vector<Vec2> teeth;
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 8.0f;
    const float r = i % 2 == 0 ? 29.0f : 22.0f;
    teeth.push_back({32 + r * std::cos(a), 32 + r * std::sin(a)});
  }
  c.FillPolygon(teeth, Paint::Solid(Color{0.9f, 0.9f, 0.95f, 1}));
  c.StrokePolygon(teeth, 2, Paint::Solid(kOutline));
  c.FillCircle({32, 32}, 9, Paint::Solid(Color{0.18f, 0.27f, 0.48f, 1}));
  return c;
}
// Both switches share the tile and differ only in the white sign on it.
Canvas PaintAudioTile(bool music) {
  Canvas c(96, 96);
  c.FillRoundedRect({2, 2, 92, 92}, 16, Paint::Linear({0, 0}, {0, 96}, Color{0.3f, 0.45f, 0.85f, 1}, Color{0.15f, 0.25f, 0.55f, 1}));
  c.StrokeRoundedRect({2, 2, 92, 92}, 16, 3, Paint::Solid(kOutline));
  const Paint white = Paint::Solid(Color::White());
  if (music) {
    // Each stem stands 10 right of its note head's centre, inside the head's half-width of 11, so
    // the two join. The right note is 8 higher at head and top alike, which keeps the stems
    // equally long and slants the beam.
    c.FillEllipse({34, 68}, {11, 8}, white);
    c.FillEllipse({66, 60}, {11, 8}, white);
    c.DrawLine({44, 68}, {44, 24}, 5, white);
    c.DrawLine({76, 60}, {76, 16}, 5, white);
    c.DrawLine({44, 24}, {76, 16}, 8, white);
  } else {
    const Vec2 cone[] = {{22, 38}, {36, 38}, {54, 22}, {54, 74}, {36, 58}, {22, 58}};
    c.FillPolygon(cone, white);
    // Two sound waves around (58, 48), just right of the cone. Seven points each, 0.22 radians
    // apart, span 0.66 radians above and below the horizontal.
    for (float r : {12.0f, 22.0f}) {
      std::vector<Vec2> arc;
      for (int i = -3; i <= 3; ++i) {
        const float a = static_cast<float>(i) * 0.22f;
        arc.push_back({58 + r * std::cos(a), 48 + r * std::sin(a)});
      }
      c.StrokePolyline(arc, 4, white);
    }
  }
  return c;
}
}  // namespace

namespace MenuArt {
std::shared_ptr<const Sprite> Coin() { return Sprite::GetOrCreateDeferred("icon_coin", PaintCoin); }
std::shared_ptr<const Sprite> Crystal() { return Sprite::GetOrCreateDeferred("icon_crystal", PaintCrystal); }
std::shared_ptr<const Sprite> Star() { return Sprite::GetOrCreateDeferred("menu_star", PaintStar); }
std::shared_ptr<const Sprite> Flag(bool complete, bool left) {
  // The flags index the table as 0 or 1, complete first: a finished flag flying right is
  // names[1][0], "flag_done_right". Each variant needs a name of its own, as the name is what the
  // sprite is requested by.
  static const char* const names[2][2] = {{"flag_open_right", "flag_open_left"}, {"flag_done_right", "flag_done_left"}};
  // The flags are captured by value, so the painter can run after this call has returned.
  return Sprite::GetOrCreateDeferred(names[complete][left], [complete, left] { return PaintFlag(complete, left); });
}
std::shared_ptr<const Sprite> MapTile(bool bendLeft) {
  return Sprite::GetOrCreateDeferred(bendLeft ? "map_tile_left" : "map_tile_right", [bendLeft] { return PaintMapTile(bendLeft); });
}
std::shared_ptr<const Sprite> MapSummit() { return Sprite::GetOrCreateDeferred("map_summit", PaintSummit); }
std::shared_ptr<const Sprite> Castle() { return Sprite::GetOrCreateDeferred("menu_castle", PaintCastle); }
std::shared_ptr<const Sprite> Stall() { return Sprite::GetOrCreateDeferred("menu_stall", PaintStall); }
std::shared_ptr<const Sprite> Giant() { return Sprite::GetOrCreateDeferred("menu_giant", PaintGiant); }
std::shared_ptr<const Sprite> Platform() { return Sprite::GetOrCreateDeferred("menu_platform", PaintPlatform); }
std::shared_ptr<const Sprite> Gear() { return Sprite::GetOrCreateDeferred("icon_gear", PaintGear); }
std::shared_ptr<const Sprite> MusicIcon() { return Sprite::GetOrCreateDeferred("icon_music", [] { return PaintAudioTile(true); }); }
std::shared_ptr<const Sprite> SoundIcon() { return Sprite::GetOrCreateDeferred("icon_sound", [] { return PaintAudioTile(false); }); }
}  // namespace MenuArt
