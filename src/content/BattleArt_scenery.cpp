// Ruins, obstacles, the ground, arrows, the drag arrow and the rings.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/ArtKit.h"
#include "content/BattleArt.h"

namespace {

void GroundShadow(Canvas& c, Vec2 centre, Vec2 radii, float alpha) {
  // The gradient is as wide as the longer radius, so a flat shadow fades out towards its left and
  // right ends but is still fairly dark at its upper and lower edges. Call this first, as later
  // shapes are painted over it.
  c.FillEllipse(centre, radii, Paint::Radial(centre, std::max(radii.x, radii.y),
                                             ArtKit::WithAlpha(ArtKit::kOutline, alpha),
                                             ArtKit::WithAlpha(ArtKit::kOutline, 0)));
}

// A faceted stone: a lit face towards the upper left, a shaded one towards the lower right.
void Stone(Canvas& c, Vec2 centre, float size, float turn, int seed, Color tone) {
  // The shape depends on size, turn and seed but not on centre, so stones that stand close
  // together need different seeds or turns to look different.
  std::vector<Vec2> outline;
  const int corners = 7;
  for (int i = 0; i < corners; ++i) {
    const float a = turn + 2 * kPi * static_cast<float>(i) / corners;
    // For noise from 0 to 1 a corner lies between 0.78 and 1.08 times size from the centre. The
    // next line squashes the height to 0.78 of that, so the stone looks as if it rests on the
    // ground.
    const float r = size * (0.78f + 0.3f * ArtKit::Noise(static_cast<float>(i) * 1.3f, static_cast<float>(seed), 64, seed));
    outline.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r * 0.78f});
  }
  // The outline grows with the stone within limits: size 4.5 would give 0.81 and is raised to 1,
  // size 8 gives 1.44, and from about 12.2 upwards it stays at 2.2.
  ArtKit::Outlined(c, outline, Paint::Linear({centre.x - size, centre.y - size}, {centre.x + size, centre.y + size},
                                             ArtKit::Lighter(tone, 0.25f), ArtKit::Darker(tone, 0.4f)),
                   std::clamp(size * 0.18f, 1.0f, 2.2f));
  // The top facet catches the light.
  const std::array<Vec2, 4> facet{Vec2{centre.x - size * 0.55f, centre.y - size * 0.15f},
                                  Vec2{centre.x - size * 0.15f, centre.y - size * 0.55f},
                                  Vec2{centre.x + size * 0.35f, centre.y - size * 0.4f},
                                  Vec2{centre.x - size * 0.05f, centre.y - size * 0.02f}};
  c.FillPolygon(facet, Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.28f)));
}

// Ivy or moss: a few soft green blobs.
void Moss(Canvas& c, Vec2 at, float size, int seed) {
  // For noise from 0 to 1 the blobs spread up to size to either side and half of that up and down.
  // With size 6 that is 6 and 3 pixels, each blob being 2.7 x 1.8 in radius. The tint cycles
  // through three greens by i % 3.
  for (int i = 0; i < 5; ++i) {
    const float dx = (ArtKit::Noise(static_cast<float>(i) * 2.1f, 0.3f, 64, seed) - 0.5f) * size * 2;
    const float dy = (ArtKit::Noise(static_cast<float>(i) * 1.7f, 5.1f, 64, seed) - 0.5f) * size;
    c.FillEllipse({at.x + dx, at.y + dy}, {size * 0.45f, size * 0.3f},
                  Paint::Solid(ArtKit::Mix(Color{0.30f, 0.52f, 0.20f, 0.9f}, Color{0.45f, 0.65f, 0.25f, 0.9f},
                                           static_cast<float>(i % 3) * 0.5f)));
  }
}

// tone runs from 0, the dark stone, to 1, the light one; the gradient and outline are added on top
// of that.
void Block(Canvas& c, Rect r, float tone) {
  const Color stone = ArtKit::Mix(ArtKit::kStoneDark, ArtKit::kStoneLight, tone);
  c.FillRoundedRect(r, 2, Paint::Linear({r.x, r.y}, {r.xMax(), r.yMax()}, ArtKit::Lighter(stone, 0.15f),
                                        ArtKit::Darker(stone, 0.2f)));
  c.StrokeRoundedRect(r, 2, 1.6f, Paint::Solid(ArtKit::kOutline));
  // The highlight is inset so that it clears the outline: the stroke reaches 0.8 into the block,
  // and this line starts 1.8 - 0.6 = 1.2 below the top edge.
  c.DrawLine({r.x + 2, r.y + 1.8f}, {r.xMax() - 2, r.y + 1.8f}, 1.2f,
             Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.35f)));
}

// Broken masonry: stones heaped in a low mound.
void Rubble(Canvas& c, Vec2 centre, float width, int count, int seed) {
  for (int i = 0; i < count; ++i) {
    // The middle of slot i, which keeps the stones evenly spread before the jitter of up to 4
    // pixels. With count 9 and width 70 the first is at t = 0.056, about 31 left of centre. A
    // count of 0 draws nothing and never reaches the division.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float x = centre.x + (t - 0.5f) * width + (ArtKit::Noise(t * 9, 1.5f, 64, seed) - 0.5f) * 8;
    // y grows downwards, so subtracting the sine lifts the middle of the heap by 4 pixels and
    // leaves its ends low.
    const float y = centre.y + (ArtKit::Noise(t * 7, 3.5f, 64, seed) - 0.5f) * 8 - std::sin(t * kPi) * 4;
    const float size = 4.5f + 4 * ArtKit::Noise(t * 11, 7.5f, 64, seed);
    // seed + i gives neighbouring stones different outlines. As t grows from left to right, so
    // does the tone, from the dark stone to the normal one.
    Stone(c, {x, y}, size, t * 5, seed + i, ArtKit::Mix(ArtKit::kStoneDark, ArtKit::kStone, t));
  }
}

// Angles are in radians. Four straight pieces stand in for the arc, which is enough for the short
// dashes of the range ring but would show corners on a long sweep.
void Dash(Canvas& c, Vec2 centre, float radius, float from, float to, float width, const Paint& paint) {
  std::vector<Vec2> arc;
  for (int i = 0; i <= 4; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / 4;
    arc.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
  }
  c.StrokePolyline(arc, width, paint);
}

}  // namespace

Canvas BattleArt::RuinTower() {
  Canvas c(90, 90);
  GroundShadow(c, {45, 76}, {42, 12}, 0.45f);
  // The stump of a round tower with a jagged, broken top.
  const std::vector<Vec2> stump{{17, 80}, {17, 44}, {23, 38}, {27, 44}, {33, 30}, {39, 36}, {45, 27},
                                {52, 40}, {58, 33}, {63, 42}, {68, 37}, {73, 46}, {73, 80}};
  ArtKit::Outlined(c, stump, Paint::Linear({17, 0}, {73, 0}, ArtKit::kStoneLight, ArtKit::kStoneDark), 2.2f);
  // Courses at y = 50, 59, 68 and 77. fmod gives 0 for even y and 1 for odd, so the upright joints
  // start at x = 24 and 28 in turn and do not line up from one course to the next.
  for (float y = 50; y < 78; y += 9) {
    c.DrawLine({19, y}, {71, y}, 1, Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.3f)));
    for (float x = 24 + std::fmod(y, 2.0f) * 4; x < 70; x += 14)
      c.DrawLine({x, y - 8}, {x, y}, 1, Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.3f)));
  }
  // Soot above the empty doorway.
  c.FillEllipse({45, 52}, {18, 16}, Paint::Radial({45, 58}, 20, ArtKit::WithAlpha(ArtKit::kOutline, 0.5f),
                                                 ArtKit::WithAlpha(ArtKit::kOutline, 0)));
  // Painted after the soot, so the dark opening cuts into the stain and leaves it showing around
  // the arch.
  const std::array<Vec2, 7> doorway{Vec2{36, 80}, Vec2{36, 62}, Vec2{40, 56}, Vec2{45, 54},
                                    Vec2{50, 56}, Vec2{54, 62}, Vec2{54, 80}};
  ArtKit::Outlined(c, doorway, Paint::Solid(Color{0.10f, 0.08f, 0.08f, 1}), 1.5f);
  c.DrawLine({48, 40}, {52, 48}, 1.3f, Paint::Solid(ArtKit::kOutline));  // a crack
  c.DrawLine({52, 48}, {50, 54}, 1.3f, Paint::Solid(ArtKit::kOutline));
  Moss(c, {22, 74}, 6, 4);
  // Comes last to hide the straight bottom edge of the stump at y = 80: the heap spans about x =
  // 10 to 80, wider than the stump's 17 to 73.
  Rubble(c, {45, 80}, 70, 9, 21);
  return c;
}

Canvas BattleArt::RuinBase() {
  Canvas c(130, 50);
  GroundShadow(c, {65, 25}, {64, 24}, 0.5f);
  c.FillEllipse({65, 26}, {50, 15}, Paint::Radial({60, 24}, 52, Color{0.30f, 0.25f, 0.20f, 0.9f},
                                                 Color{0.22f, 0.18f, 0.14f, 0.0f}));
  // The two heaps cover about x = 16 to 60 and 74 to 114. The stone and the block that follow fill
  // the gap between them.
  Rubble(c, {38, 24}, 44, 6, 5);
  Rubble(c, {94, 26}, 40, 6, 9);
  Stone(c, {66, 33}, 8, 0.5f, 3, ArtKit::kStone);
  Block(c, {56, 12, 14, 9}, 0.4f);
  Stone(c, {20, 32}, 7, 1.0f, 12, ArtKit::kStoneDark);
  return c;
}

Canvas BattleArt::Rock() {
  Canvas c(90, 90);
  GroundShadow(c, {47, 74}, {40, 12}, 0.5f);
  const std::vector<Vec2> boulder{{12, 72}, {14, 50}, {26, 30}, {44, 20}, {62, 24}, {76, 40}, {80, 62}, {70, 76}, {36, 79}};
  ArtKit::Outlined(c, boulder, Paint::Linear({20, 20}, {75, 78}, Color{0.74f, 0.74f, 0.76f, 1}, Color{0.34f, 0.34f, 0.40f, 1}),
                   2.6f);
  // Facets: a lit top plane and a shaded flank.
  const std::array<Vec2, 5> top{Vec2{26, 31}, Vec2{44, 21}, Vec2{61, 25}, Vec2{54, 42}, Vec2{30, 45}};
  c.FillPolygon(top, Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.22f)));
  // top and flank meet at {54, 42}, and the ridge line below runs along their shared inner edges
  // through {30, 45}, {54, 42} and {62, 66}. Their outer corners follow the boulder's to within a
  // pixel, so a change to one of these shapes has to be made in all of them.
  const std::array<Vec2, 5> flank{Vec2{54, 42}, Vec2{62, 25}, Vec2{76, 40}, Vec2{80, 62}, Vec2{62, 66}};
  c.FillPolygon(flank, Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.2f)));
  c.StrokePolyline(std::array<Vec2, 3>{Vec2{30, 45}, Vec2{54, 42}, Vec2{62, 66}}, 1.2f,
                   Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.45f)));
  c.StrokePolyline(std::array<Vec2, 3>{Vec2{40, 52}, Vec2{44, 60}, Vec2{41, 68}}, 1.2f,
                   Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.4f)));
  Moss(c, {30, 70}, 7, 2);
  Stone(c, {74, 74}, 8, 0.3f, 5, Color{0.62f, 0.62f, 0.66f, 1});
  Stone(c, {16, 77}, 5, 1.1f, 8, Color{0.55f, 0.55f, 0.6f, 1});
  return c;
}

Canvas BattleArt::Tree() {
  Canvas c(90, 90);
  GroundShadow(c, {46, 80}, {30, 8}, 0.55f);
  // The trunk ends in a flat cut at y = 50. It is painted before the crown, whose lowest clump,
  // centred at {45, 52} with radius 15, covers that cut.
  const std::array<Vec2, 7> trunk{Vec2{37, 84}, Vec2{41, 76}, Vec2{41, 50}, Vec2{49, 50},
                                  Vec2{49, 76}, Vec2{54, 84}, Vec2{45, 81}};
  ArtKit::Outlined(c, trunk, Paint::Linear({38, 0}, {52, 0}, ArtKit::kWood, ArtKit::kWoodDark), 2);
  // Clumps of leaves: all outlined together first so the crown reads as one shape.
  struct Clump {
    Vec2 centre;
    float radius;
  };
  const std::array<Clump, 6> clumps{{{{30, 44}, 17}, {{60, 44}, 17}, {{45, 30}, 20}, {{32, 24}, 13}, {{58, 22}, 14},
                                     {{45, 52}, 15}}};
  // The dark circles are 2.2 larger than the leaves. If each clump were finished before the next,
  // a later rim would draw a dark arc across its neighbour; this way the leaves cover the inner
  // rims and just the outer one remains.
  for (const Clump& k : clumps) c.FillCircle(k.centre, k.radius + 2.2f, Paint::Solid(ArtKit::kOutline));
  const Color deep{0.13f, 0.38f, 0.16f, 1}, leaf{0.32f, 0.62f, 0.24f, 1}, bright{0.58f, 0.82f, 0.35f, 1};
  // The gradient is centred up and to the left, so the light side matches that of the stones, and
  // each clump turns to the deep green at its lower right.
  for (const Clump& k : clumps)
    c.FillCircle(k.centre, k.radius, Paint::Radial(k.centre + Vec2{-k.radius * 0.35f, -k.radius * 0.4f},
                                                   k.radius * 1.3f, leaf, deep));
  // A third pass, so that no neighbouring clump paints over these highlights. The thin
  // half-transparent circles bring back a hint of the separate clumps inside the crown.
  for (const Clump& k : clumps) {
    c.FillCircle(k.centre + Vec2{-k.radius * 0.35f, -k.radius * 0.4f}, k.radius * 0.35f,
                 Paint::Radial(k.centre + Vec2{-k.radius * 0.35f, -k.radius * 0.4f}, k.radius * 0.35f,
                               ArtKit::WithAlpha(bright, 0.8f), ArtKit::WithAlpha(bright, 0)));
    c.StrokeCircle(k.centre, k.radius - 1, 1.2f, Paint::Solid(ArtKit::WithAlpha(deep, 0.5f)));
  }
  return c;
}

Canvas BattleArt::WallRuin() {
  Canvas c(90, 90);
  GroundShadow(c, {45, 72}, {44, 13}, 0.45f);
  // Courses of a broken wall: the top row steps down where it fell.
  const std::array<int, 6> height{4, 5, 3, 2, 3, 1};
  // height holds the number of blocks in each column. Row 0 stands at y = 64 and each row above is
  // 10 higher, so the tallest column, with 5, starts at 64 - 40 = 24.
  for (int col = 0; col < 6; ++col) {
    for (int row = 0; row < height[static_cast<std::size_t>(col)]; ++row) {
      // Odd rows shift by 6, about half of a block's width of 13, so the upright joints are
      // staggered like real masonry.
      const float offset = (row % 2) * 6.0f;
      const float x = 6 + static_cast<float>(col) * 13 + offset - 3;
      const float y = 64 - static_cast<float>(row) * 10;
      const float tone = ArtKit::Noise(static_cast<float>(col) * 1.9f, static_cast<float>(row) * 2.3f, 64, 17);
      // For noise from 0 to 1 the tone stays between 0.35 and 0.9, which varies the blocks without
      // reaching either end of the stone colours.
      Block(c, {x, y, 13, 10}, 0.35f + tone * 0.55f);
    }
  }
  Moss(c, {24, 36}, 7, 6);
  Moss(c, {62, 58}, 5, 9);
  // Fallen blocks in front.
  Block(c, {60, 72, 12, 8}, 0.5f);
  Stone(c, {20, 79}, 5, 0.4f, 4, ArtKit::kStone);
  Stone(c, {82, 76}, 4.5f, 1.2f, 7, ArtKit::kStoneDark);
  return c;
}

Canvas BattleArt::Arrow() {
  // The arrow points along +x with its axis at y = 4, the middle of the canvas. PivotFor gives it
  // a centred pivot, so it turns about its own axis. The two feathers mirror each other: their y
  // values add up to 8.
  Canvas c(40, 8);
  const Color feather{0.90f, 0.22f, 0.18f, 1};
  const std::array<Vec2, 4> upper{Vec2{1, 0.8f}, Vec2{7, 0.8f}, Vec2{10, 3.6f}, Vec2{4, 3.6f}};
  const std::array<Vec2, 4> lower{Vec2{1, 7.2f}, Vec2{7, 7.2f}, Vec2{10, 4.4f}, Vec2{4, 4.4f}};
  c.FillPolygon(upper, Paint::Solid(feather));
  c.FillPolygon(lower, Paint::Solid(ArtKit::Darker(feather, 0.25f)));
  // Painted over the roots of the feathers and under the tip, which hides the shaft's end at x =
  // 32.
  c.DrawLine({1.5f, 4}, {32, 4}, 2.4f, Paint::Solid(ArtKit::kWoodDark));
  c.DrawLine({2, 3.6f}, {31, 3.6f}, 1.0f, Paint::Solid(ArtKit::Lighter(ArtKit::kWood, 0.3f)));
  const std::array<Vec2, 4> tip{Vec2{29, 0.6f}, Vec2{39.6f, 4}, Vec2{29, 7.4f}, Vec2{31, 4}};
  c.FillPolygon(tip, Paint::Linear({29, 0}, {29, 8}, ArtKit::kSteel, ArtKit::kSteelDark));
  c.StrokePolygon(tip, 0.8f, Paint::Solid(ArtKit::kOutline));
  return c;
}

namespace {
// Shared by the head and the shaft, so that the two sprites read as one arrow.
constexpr Color kDragLight{1.0f, 0.97f, 0.80f, 1};
constexpr Color kDragMid{1.0f, 0.82f, 0.30f, 1};
constexpr Color kDragEdge{0.55f, 0.30f, 0.05f, 1};
}  // namespace

Canvas BattleArt::DragHead() {
  Canvas c(60, 50);
  // The tip is at the top centre (the sprite's pivot); the base meets the shaft at the bottom.
  const std::array<Vec2, 3> head{Vec2{30, 1.5f}, Vec2{58, 48.5f}, Vec2{2, 48.5f}};
  c.FillPolygon(head, Paint::Linear({30, 0}, {30, 50}, kDragLight, kDragMid));
  // Half of the stroke's width of 3 falls outside the shape, so the base at 48.5 reaches exactly
  // to the canvas edge at 50, where the shaft joins.
  c.StrokePolygon(head, 3, Paint::Solid(kDragEdge));
  const std::array<Vec2, 3> shine{Vec2{30, 10}, Vec2{41, 36}, Vec2{30, 30}};
  c.FillPolygon(shine, Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.6f)));
  return c;
}

Canvas BattleArt::DragShaft() {
  // Stretched along its height to any length, so it changes only across its width.
  Canvas c(24, 100);
  // The bars run from -4 to 104 on a canvas 100 high, so their ends are cut off outside it. An end
  // inside the picture would be stretched along with the rest and show as a smear.
  c.FillRoundedRect({3, -4, 18, 108}, 0, Paint::Solid(ArtKit::WithAlpha(kDragEdge, 0.9f)));
  c.FillRoundedRect({6, -4, 12, 108}, 0, Paint::Linear({6, 0}, {18, 0}, kDragLight, kDragMid));
  c.FillRoundedRect({8.5f, -4, 3, 108}, 0, Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.55f)));
  return c;
}

Canvas BattleArt::Selection() {
  Canvas c(128, 128);
  const Vec2 centre{64, 64};
  const Color glow{1.0f, 0.86f, 0.30f, 1};
  c.FillCircle(centre, 52, Paint::Radial(centre, 52, ArtKit::WithAlpha(glow, 0.0f), ArtKit::WithAlpha(glow, 0.22f)));
  // Four strokes on one radius, each narrower and stronger, build a soft glow. Going inwards from
  // the outer edge, alpha is 0.12, then 1 - 0.88 x 0.75 = 0.34, then nearly solid. The widest
  // reaches 52 + 11 = 63, just inside the canvas's half width of 64.
  c.StrokeCircle(centre, 52, 22, Paint::Solid(ArtKit::WithAlpha(glow, 0.12f)));
  c.StrokeCircle(centre, 52, 13, Paint::Solid(ArtKit::WithAlpha(glow, 0.25f)));
  c.StrokeCircle(centre, 52, 7, Paint::Solid(ArtKit::WithAlpha(glow, 0.85f)));
  c.StrokeCircle(centre, 52, 2.5f, Paint::Solid(ArtKit::WithAlpha(Color{1, 1, 0.9f, 1}, 0.95f)));
  return c;
}

Canvas BattleArt::RangeRing() {
  Canvas c(128, 128);
  const Vec2 centre{64, 64};
  // A faint disc that thickens towards the edge, ringed with dashes just inside the range.
  c.FillCircle(centre, 62, Paint::Radial(centre, 62, ArtKit::WithAlpha(Color::White(), 0.0f),
                                         ArtKit::WithAlpha(Color::White(), 0.16f)));
  const Paint dash = Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.7f));
  const int dashes = 28;
  for (int i = 0; i < dashes; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / dashes;
    // Each of the 28 steps is about 12.9 degrees, of which 55 percent, about 7.1, is painted. The
    // stroke covers radii 59 to 62, so its outer edge meets that of the disc.
    Dash(c, centre, 60.5f, a, a + 2 * kPi / dashes * 0.55f, 3, dash);
  }
  return c;
}

Canvas BattleArt::Ring() {
  // White so the game can tint it; a radial fill shows part of it.
  Canvas c(128, 128);
  // The band covers radii 51 to 63, which leaves one pixel of clear canvas around it.
  c.StrokeCircle({64, 64}, 57, 12, Paint::Solid(Color::White()));
  return c;
}

Canvas BattleArt::Spark() {
  // A soft white disc, brightest in the middle, tinted by the game for flashes and colour sweeps.
  Canvas c(128, 128);
  const Vec2 centre{64, 64};
  // The rim is white with alpha 0 rather than transparent black, so the fade keeps its full tint
  // and does not darken at the edge.
  c.FillCircle(centre, 62, Paint::Radial(centre, 62, Color::White(), ArtKit::WithAlpha(Color::White(), 0.0f)));
  return c;
}

Canvas BattleArt::StreamDot() {
  // One bead of a stream line: a white core with a dark rim, readable on grass of any tone.
  Canvas c(24, 24);
  // The dark disc shows as a rim 3 pixels wide around the core, and its alpha of 0.6 lets some of
  // the ground through.
  c.FillCircle({12, 12}, 10, Paint::Solid(ArtKit::WithAlpha(Color{0.05f, 0.08f, 0.12f, 1}, 0.6f)));
  c.FillCircle({12, 12}, 7, Paint::Solid(Color::White()));
  return c;
}

Canvas BattleArt::Ground(int look) {
  // Stretched over the whole battlefield, 1.5 times more in height than in width: features are kept
  // soft and squashed vertically so they come out round.
  struct Tones {
    Color low, high, earth;
  };
  static constexpr std::array<Tones, 4> kTones{{
      {{0.30f, 0.52f, 0.22f, 1}, {0.45f, 0.66f, 0.28f, 1}, {0.50f, 0.44f, 0.28f, 1}},  // meadow
      {{0.40f, 0.54f, 0.22f, 1}, {0.60f, 0.68f, 0.32f, 1}, {0.62f, 0.52f, 0.32f, 1}},  // dry grass
      {{0.26f, 0.47f, 0.21f, 1}, {0.38f, 0.60f, 0.27f, 1}, {0.42f, 0.37f, 0.24f, 1}},  // deep green
      {{0.42f, 0.46f, 0.26f, 1}, {0.52f, 0.58f, 0.30f, 1}, {0.58f, 0.48f, 0.32f, 1}},  // trodden earth
  }};
  // A look outside 0 to 3 takes the nearest set of tones, while the noise below still uses look as
  // given. A further look needs an entry here, a higher limit in this clamp and a higher
  // kGroundLooks.
  const Tones& t = kTones[static_cast<std::size_t>(std::clamp(look, 0, 3))];
  Canvas c(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Stepping 1.5 through the noise for each row makes its features shorter by the amount that
      // the later stretch adds.
      const float fx = static_cast<float>(x), fy = static_cast<float>(y) * 1.5f;
      // The weights add up to 1, so n keeps the range of the noise. Broad, middle and fine
      // features are layered, each with its own seed offset so that the layers do not coincide.
      const float n = 0.55f * ArtKit::Noise(fx / 16, fy / 16, 64, look) + 0.30f * ArtKit::Noise(fx / 8, fy / 8, 64, look + 7) +
                      0.15f * ArtKit::Noise(fx / 3, fy / 3, 64, look + 13);
      const float patches = ArtKit::Noise(fx / 12 + 3, fy / 12, 64, look + 29);
      // Widens the contrast: n up to 0.2 gives the low tone, 0.5 gives a mix of 0.48, and from
      // 0.825 upwards it is the high tone.
      Color grass = ArtKit::Mix(t.low, t.high, std::clamp((n - 0.2f) * 1.6f, 0.0f, 1.0f));
      // Bare earth shows only where patches exceeds 0.64: 0.74 gives 0.25, and from 0.84 it is
      // held at 0.5, so at least half of the grass colour remains.
      const float earth = std::clamp((patches - 0.64f) * 2.5f, 0.0f, 0.5f);
      c.SetPixel(x, y, ArtKit::Mix(grass, t.earth, earth));
    }
  }
  return c;
}
