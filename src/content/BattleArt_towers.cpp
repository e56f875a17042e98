// Towers, their upgrade visuals and the side emblems. Every tower layer is painted on the same
// 110 x 150 canvas so the layers line up over the body.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/ArtKit.h"
#include "content/BattleArt.h"

namespace {

// TowerBody, TowerUpgrade, Shields and Archer all size their canvas from these two values and
// place parts by the constants below. The tower's middle is x = 55, written as a plain number in
// the flag, roof and emblem, so a change of width has to be carried into those by hand.
constexpr int kWidth = 110;
constexpr int kHeight = 150;

// The tower's outline, shared by the body and its upgrades.
constexpr float kWallLeft = 20, kWallRight = 90, kWallTop = 54, kWallBottom = 134;
// The parapet sticks out 9 pixels past the wall on both sides and reaches down to 56, two pixels
// below the wall's top at 54, so no gap opens between them.
constexpr float kParapetLeft = 11, kParapetRight = 99, kParapetTop = 42, kParapetBottom = 56;
constexpr float kMerlonTop = 28, kMerlonWidth = 14;
// With a merlon width of 14 this leaves gaps at 25 to 35.5, 49.5 to 60.5 and 74.5 to 85. The
// flagpole stands in the middle gap and Archer puts its figures in the outer two, so moving a
// merlon means moving those as well.
constexpr std::array<float, 4> kMerlonLeft{11, 35.5f, 60.5f, 85};
// The door is centred on x = 55. Its bottom lies below the wall's at 134 because it runs down over
// the plinth.
constexpr float kDoorLeft = 42, kDoorRight = 68, kDoorTop = 104, kDoorBottom = 141;
constexpr Vec2 kEmblemCentre{55, 80};

Color Lit(Color c, float x, float left, float right) {
  // Round tower shading: bright a third of the way in from the left, dark at the right edge.
  const float t = (x - left) / (right - left);
  // Light is 1 at t = 0.3 and falls off evenly to both sides: 0.22 at the left edge, zero near t =
  // 0.68 and -0.82 at the right edge. Left and right must differ, since their distance is the
  // divisor above.
  const float light = 1.0f - std::abs(t - 0.3f) * 2.6f;
  // The sign picks the direction: the brightest point is lightened by 0.25, the right edge
  // darkened by 0.82 * 0.42, about 0.34. Both branches reach zero together, so the tone has no
  // jump where they meet.
  return light > 0 ? ArtKit::Lighter(c, light * 0.25f) : ArtKit::Darker(c, -light * 0.42f);
}

// A vertical stone surface lit like a cylinder, drawn as thin columns so the light bends round it.
void Cylinder(Canvas& c, Rect r, float corner, Color stone) {
  // The whole shape is filled in the outline colour first; the stone is then laid 1.5 pixels
  // inside it, and what stays uncovered is the outline. The rectangle therefore has to be more
  // than 3 pixels wide and high.
  c.FillRoundedRect(r, corner, Paint::Solid(ArtKit::kOutline));
  const Rect inner{r.x + 1.5f, r.y + 1.5f, r.width - 3, r.height - 3};
  const int columns = 6;
  for (int i = 0; i < columns; ++i) {
    const float x0 = inner.x + inner.width * static_cast<float>(i) / columns;
    const float x1 = inner.x + inner.width * static_cast<float>(i + 1) / columns;
    // Neighbouring columns compute the same colour at their shared edge, so six straight gradients
    // join into one curve. Lighting is measured across the outer rectangle, not the inset one.
    const Paint paint = Paint::Linear({x0, 0}, {x1, 0}, Lit(stone, x0, r.x, r.xMax()), Lit(stone, x1, r.x, r.xMax()));
    // Columns overlap by half a pixel on each inner side to hide hairline seams between them. The
    // outermost edges are not widened, as that would eat into the outline.
    const float left = i == 0 ? inner.x : x0 - 0.5f, right = i == columns - 1 ? inner.xMax() : x1 + 0.5f;
    c.FillRoundedRect({left, inner.y, right - left, inner.height}, i == 0 || i == columns - 1 ? corner - 1 : 0,
                      paint);
  }
}

// Courses of stone blocks, staggered, each a little lighter or darker than its neighbours.
void Masonry(Canvas& c, Rect r, float rowHeight, int seed) {
  const Paint mortar = Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.28f));
  int row = 0;
  // Here y is the bottom of a course, and its blocks are drawn upwards from it. A strip too low
  // for a full course stays bare: the wall's courses end at 126, and the plinth from 128 covers
  // most of the rest.
  for (float y = r.y + rowHeight; y < r.yMax() - 2; y += rowHeight, ++row) {
    c.DrawLine({r.x + 2, y}, {r.xMax() - 2, y}, 1.1f, mortar);
    // Odd rows shift by 8, half the 16 pixel block spacing, so vertical joints never line up with
    // those of the next row.
    const float offset = (row % 2) * 8.0f;
    for (float x = r.x - 12 + offset; x < r.xMax() - 4; x += 16) {
      if (x > r.x + 2) c.DrawLine({x, y - rowHeight + 1}, {x, y - 1}, 1.0f, mortar);
      // A noise value of 0.5 counts as neutral. At 0.7 the block gets a white veil of 0.2 * 0.35 =
      // 0.07 opacity, at 0.3 a dark one of 0.06. The veils are translucent, so the cylinder's
      // shading still shows through.
      const float shade = ArtKit::Noise(x * 0.37f, y * 0.41f, 64, seed) - 0.5f;
      const Color tone = shade > 0 ? ArtKit::WithAlpha(Color::White(), shade * 0.35f)
                                   : ArtKit::WithAlpha(ArtKit::kOutline, -shade * 0.3f);
      // Blocks at the ends are cut by the wall's edge.
      const float left = std::max(x + 1, r.x + 1.5f), right = std::min(x + 15, r.xMax() - 1.5f);
      // Slivers are dropped. On the wall, where r.x is 21, the first block of an even row runs
      // from 22.5 to 24 after cutting, just 1.5 wide, and is skipped.
      if (right - left < 2) continue;
      c.FillRoundedRect({left, y - rowHeight + 1.5f, right - left, rowHeight - 2.5f}, 1.5f, Paint::Solid(tone));
      // A lit top edge on every block gives the wall its relief.
      c.DrawLine({left + 1, y - rowHeight + 1.8f}, {right - 2, y - rowHeight + 1.8f}, 0.9f,
                 Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.18f)));
    }
  }
}

// Builds an open outline: up from the bottom left, over a half circle, down to the bottom right.
// The half circle's radius is half the width, so it starts at top + r and the bottom should lie
// below that. Steps must be at least 1 because it divides the angle; the result has steps + 3
// points.
std::vector<Vec2> Arch(float left, float right, float top, float bottom, int steps) {
  const float r = (right - left) * 0.5f, cx = (left + right) * 0.5f;
  std::vector<Vec2> points{{left, bottom}};
  for (int i = 0; i <= steps; ++i) {
    // The angle runs from pi to 2 pi, where the sine is negative, and with y pointing down that
    // bends the curve upwards. For the door the radius is 13 and the halfway point is (55, 104),
    // exactly its top.
    const float a = kPi + kPi * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back({cx + std::cos(a) * r, top + r + std::sin(a) * r});
  }
  points.push_back({right, bottom});
  return points;
}

void Door(Canvas& c) {
  // Growing the left, right and top by the same 5 pixels keeps both arcs centred on (55, 117), so
  // the stone frame has an even width all the way round.
  const auto surround = Arch(kDoorLeft - 5, kDoorRight + 5, kDoorTop - 5, kDoorBottom, 14);
  ArtKit::Outlined(c, surround, Paint::Linear({0, kDoorTop - 5}, {0, kDoorBottom}, ArtKit::kStoneLight, ArtKit::kStone),
                   2);
  const auto door = Arch(kDoorLeft, kDoorRight, kDoorTop, kDoorBottom, 14);
  ArtKit::Outlined(c, door, Paint::Linear({kDoorLeft, 0}, {kDoorRight, 0}, ArtKit::kWood, ArtKit::kWoodDark), 2);
  // Plank joints fall at 48.5, 55 and 61.5. They start 3 pixels below the top because the arch is
  // already lower there at the outer two: at 48.5 its edge is near 105.7.
  for (float x = kDoorLeft + 6.5f; x < kDoorRight - 3; x += 6.5f)
    c.DrawLine({x, kDoorTop + 3}, {x, kDoorBottom - 1}, 1.2f, Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.45f)));
  // The iron straps sit at 119 and 132, both below 117 where the arch begins, so the door has its
  // full width there and the straps stay inside it.
  for (float y : {kDoorTop + 15, kDoorBottom - 9})
    c.DrawLine({kDoorLeft + 1, y}, {kDoorRight - 1, y}, 2.5f, Paint::Solid(Color{0.22f, 0.22f, 0.25f, 1}));
  c.FillCircle({kDoorRight - 7, kDoorTop + 24}, 1.8f, Paint::Solid(ArtKit::kGoldDark));
  // The threshold step.
  c.FillRoundedRect({kDoorLeft - 6, kDoorBottom - 1, kDoorRight - kDoorLeft + 12, 5}, 2,
                    Paint::Linear({0, kDoorBottom - 1}, {0, kDoorBottom + 4}, ArtKit::kStoneLight, ArtKit::kStoneDark));
  // The step is painted after the door and overlaps it by one pixel, which covers the lower edge
  // of both arches.
  c.StrokeRoundedRect({kDoorLeft - 6, kDoorBottom - 1, kDoorRight - kDoorLeft + 12, 5}, 2, 1.5f,
                      Paint::Solid(ArtKit::kOutline));
}

void ArrowSlit(Canvas& c, Vec2 centre) {
  // The light rim goes down first and the smaller dark slot on top, leaving 1.5 pixels of rim. The
  // cross bar uses the slot's own colour so the two merge into one opening.
  c.FillRoundedRect({centre.x - 3.5f, centre.y - 9, 7, 18}, 3.5f, Paint::Solid(ArtKit::kStoneLight));
  c.FillRoundedRect({centre.x - 2, centre.y - 7.5f, 4, 15}, 2, Paint::Solid(Color{0.08f, 0.07f, 0.09f, 1}));
  c.DrawLine({centre.x - 4, centre.y}, {centre.x + 4, centre.y}, 1.6f, Paint::Solid(Color{0.08f, 0.07f, 0.09f, 1}));
}

// A flag on the tower's top whose cut follows the side: rounded (friendly), pointed (enemy), square (neutral).
void Flag(Canvas& c, std::string_view side) {
  // The cloth is one closed polygon: along the top edge away from the pole, round the end if the
  // side is friendly, and back along the bottom. Any side other than "enemy" or "friendly" gets
  // the plain square end.
  const ArtKit::SidePalette look = ArtKit::Side(side);
  ArtKit::Limb(c, {55, 44}, {55, 3}, 2.2f, ArtKit::kWood, 1);
  std::vector<Vec2> flag;
  const float top = 5, height = 15, left = 56.5f;
  // The wave is zero at t = 0, so the cloth stays fixed at the pole, and both edges use the same
  // wave so that it ripples without changing thickness.
  auto wave = [](float t) { return std::sin(t * kPi * 1.6f) * 1.6f; };
  // The pointed flag is longer, to match the reach of the rounded one: its tip is at 86.5, while
  // the friendly flag's 22 plus a cap radius of 7.5 ends at 86.
  const float length = side == "enemy" ? 30.0f : 22.0f;
  const int steps = 8;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    // For the enemy the top edge drops and the bottom edge rises by half the height over the
    // length, so they meet in a point at t = 1.
    flag.push_back({left + length * t, top + wave(t) + (side == "enemy" ? height * 0.5f * t : 0)});
  }
  if (side == "friendly") {
    const Vec2 end{left + length, top + height * 0.5f + wave(1)};
    // The cap leaves out both ends of the half circle, since the top and bottom edges already
    // supply those points.
    for (int i = 1; i < 8; ++i) {
      const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / 8;
      flag.push_back({end.x + std::cos(a) * height * 0.5f, end.y + std::sin(a) * height * 0.5f});
    }
  }
  for (int i = steps; i >= 0; --i) {
    const float t = static_cast<float>(i) / steps;
    flag.push_back({left + length * t, top + height + wave(t) - (side == "enemy" ? height * 0.5f * t : 0)});
  }
  ArtKit::Outlined(c, flag, Paint::Linear({left, 0}, {left + length, 0}, ArtKit::Lighter(look.main, 0.15f), look.dark),
                   1.6f);
  c.DrawLine({left + 2, top + height * 0.5f}, {left + length * 0.55f, top + height * 0.5f + wave(0.55f)}, 2.2f,
             Paint::Solid(ArtKit::WithAlpha(look.light, 0.8f)));
}

void Battlements(Canvas& c, std::string_view side) {
  for (float left : kMerlonLeft) {
    // Merlons reach 3 pixels below the parapet's top and are drawn before it, so the parapet hides
    // their lower outlines and they seem to grow out of it.
    const Rect merlon{left, kMerlonTop, kMerlonWidth, kParapetTop - kMerlonTop + 3};
    Cylinder(c, merlon, 2.5f, ArtKit::kStone);
    c.DrawLine({left + 2.5f, kMerlonTop + 2}, {left + kMerlonWidth - 2.5f, kMerlonTop + 2}, 1.4f,
               Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.5f)));
  }
  const Rect parapet{kParapetLeft, kParapetTop, kParapetRight - kParapetLeft, kParapetBottom - kParapetTop};
  Cylinder(c, parapet, 3, ArtKit::kStone);
  c.DrawLine({kParapetLeft + 3, kParapetTop + 2}, {kParapetRight - 3, kParapetTop + 2}, 1.5f,
             Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.45f)));
  // A band in the side's colour round the parapet.
  const ArtKit::SidePalette look = ArtKit::Side(side);
  // The inset of 1.5 keeps the coloured band within the parapet's outline.
  c.FillRoundedRect({kParapetLeft + 1.5f, kParapetTop + 6, kParapetRight - kParapetLeft - 3, 4.5f}, 1,
                    Paint::Linear({kParapetLeft, 0}, {kParapetRight, 0}, look.main, look.dark));
  // Corbels under the parapet.
  for (float x = kWallLeft + 5; x < kWallRight - 2; x += 10) {
    c.FillEllipse({x, kParapetBottom + 0.5f}, {3.2f, 2.6f}, Paint::Solid(ArtKit::kStoneDark));
    c.StrokeEllipse({x, kParapetBottom + 0.5f}, {3.2f, 2.6f}, 1, Paint::Solid(ArtKit::kOutline));
  }
}

void Shadow(Canvas& c, Rect r) {
  c.FillRoundedRect(r, 3, Paint::Linear({0, r.y}, {0, r.yMax()}, ArtKit::WithAlpha(ArtKit::kOutline, 0.35f),
                                        ArtKit::WithAlpha(ArtKit::kOutline, 0.0f)));
}

}  // namespace

Canvas BattleArt::TowerBody(std::string_view side) {
  Canvas c(kWidth, kHeight);
  // Order matters from here on, as later parts cover earlier ones. The flag comes first so that
  // the parapet hides the foot of its pole, which ends at 44, two pixels below the parapet's top.
  Flag(c, side);
  const Rect wall{kWallLeft, kWallTop, kWallRight - kWallLeft, kWallBottom - kWallTop};
  Cylinder(c, wall, 4, ArtKit::kStone);
  Masonry(c, {wall.x + 1, wall.y + 2, wall.width - 2, wall.height - 2}, 10, 3);
  // This has to follow the masonry, to darken the blocks, and precede the battlements, which cover
  // its first two pixels. What remains is a shadow cast by the parapet, fading out at 63.
  Shadow(c, {wall.x + 1.5f, wall.y, wall.width - 3, 9});
  // The plinth is 6 pixels wider than the wall on both sides and overlaps its last 6 pixels,
  // hiding the wall's rounded lower corners.
  const Rect plinth{14, 128, 82, 16};
  Cylinder(c, plinth, 4, ArtKit::Darker(ArtKit::kStone, 0.12f));
  Masonry(c, {plinth.x + 1, plinth.y - 1, plinth.width - 2, plinth.height}, 8, 7);
  c.DrawLine({plinth.x + 3, plinth.y + 1.8f}, {plinth.xMax() - 3, plinth.y + 1.8f}, 1.4f,
             Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.4f)));
  Battlements(c, side);
  ArrowSlit(c, {32, 74});
  ArrowSlit(c, {78, 74});
  Door(c);
  ArtKit::Emblem(c, kEmblemCentre, 14, side, 2);
  return c;
}

Canvas BattleArt::Emblem(std::string_view side) {
  Canvas c(48, 48);
  // The qualified name calls the shared painter that TowerBody also uses, not this method again.
  ArtKit::Emblem(c, {24, 22}, 19, side, 2.5f);
  return c;
}

Canvas BattleArt::TowerBase() {
  Canvas c(130, 50);
  const Vec2 centre{65, 25};
  c.FillEllipse(centre, {64, 24}, Paint::Radial(centre, 64, Color{0.10f, 0.08f, 0.05f, 0.55f},
                                               Color{0.10f, 0.08f, 0.05f, 0.0f}));
  // The gradient's centre is up and to the left of the ellipse's, so the earth is lit from the
  // same side as the stone.
  c.FillEllipse(centre, {54, 17}, Paint::Radial({58, 21}, 58, Color{0.62f, 0.52f, 0.38f, 1}, Color{0.38f, 0.30f, 0.20f, 1}));
  c.StrokeEllipse(centre, {54, 17}, 1.5f, Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.6f)));
  // Flagstones round the foot of the tower.
  for (int i = 0; i < 14; ++i) {
    // Stones are about 26 degrees apart on an ellipse of 45 by 12.5. With their own radii of 7.5
    // and 3.6 they reach at most 52.5 and 16.1 from the centre, inside the 54 by 17 patch of
    // earth.
    const float a = 2 * kPi * static_cast<float>(i) / 14 + 0.2f;
    const Vec2 p{centre.x + std::cos(a) * 45, centre.y + std::sin(a) * 12.5f};
    const float tone = ArtKit::Noise(static_cast<float>(i) * 1.7f, 0.5f, 64, 11);
    c.FillEllipse(p, {7.5f, 3.6f}, Paint::Solid(ArtKit::Mix(ArtKit::kStoneDark, ArtKit::kStoneLight, tone)));
    c.StrokeEllipse(p, {7.5f, 3.6f}, 1, Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.55f)));
  }
  return c;
}

// The level decides both the picture and where the layer belongs: below 2 it must go behind the
// body, from 2 on in front of it. Each call paints one level's layer and does not include the
// other's.
Canvas BattleArt::TowerUpgrade(int level) {
  Canvas c(kWidth, kHeight);
  const Paint gold = Paint::Linear({0, 0}, {kWidth, 0}, ArtKit::Lighter(ArtKit::kGold, 0.3f), ArtKit::kGoldDark);
  auto band = [&](float y, float left, float right, float height) {
    c.FillRoundedRect({left, y, right - left, height}, 1.5f, gold);
    c.StrokeRoundedRect({left, y, right - left, height}, 1.5f, 1.2f, Paint::Solid(ArtKit::kOutline));
    // Rivets start 6 pixels in and stop 3 short of the right end. The long band from 19 to 91 gets
    // seven, the short ones beside the door one each.
    for (float x = left + 6; x < right - 3; x += 9) c.FillCircle({x, y + height * 0.5f}, 1.1f, Paint::Solid(Color::White()));
  };
  // Gilded caps on the merlons.
  for (float left : kMerlonLeft) {
    // The caps are a pixel wider than the merlons on each side and rise 3 above them, so an edge
    // still shows when this layer lies behind the body. At the first level the roof painted next
    // covers the middle two.
    const Rect cap{left - 1, kMerlonTop - 3, kMerlonWidth + 2, 5};
    c.FillRoundedRect(cap, 2, gold);
    c.StrokeRoundedRect(cap, 2, 1.2f, Paint::Solid(ArtKit::kOutline));
  }
  if (level < 2) {
    // The first level is drawn behind the body: a tall slate roof rising over the battlements, with
    // the tower's own flag flying in front of it. Only what clears the merlons shows.
    const float apex = 5, base = kParapetTop + 2, half = 40;
    // The roof's base is at 44, below the parapet's top at 42, so the body in front hides its
    // lower edge.
    const std::array<Vec2, 3> roof{Vec2{55 - half, base}, Vec2{55, apex}, Vec2{55 + half, base}};
    ArtKit::Outlined(c, roof, Paint::Linear({55 - half, 0}, {55, 0}, Color{0.50f, 0.56f, 0.76f, 1}, Color{0.40f, 0.45f, 0.64f, 1}),
                     2);
    // The shaded half of the cone.
    const std::array<Vec2, 3> shade{Vec2{55, apex + 1}, Vec2{55 + half - 1.5f, base - 0.8f}, Vec2{55 + 4, base - 0.8f}};
    c.FillPolygon(shade, Paint::Solid(ArtKit::WithAlpha(Color{0.10f, 0.10f, 0.22f, 1}, 0.45f)));
    for (float y = apex + 6; y < kMerlonTop; y += 5) {
      // Similar triangles give the roof's half width at this height: at y = 26 it is 40 * 21 / 39,
      // about 21.5. Taking 1.5 off keeps the slate lines inside the outline.
      const float w = half * (y - apex) / (base - apex);
      c.DrawLine({55 - w + 1.5f, y}, {55 + w - 1.5f, y}, 1, Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.35f)));
    }
    c.DrawLine({55 - 18, kMerlonTop - 5}, {55 + 18, kMerlonTop - 5}, 2.4f, gold);
    ArtKit::OutlinedCircle(c, {55, apex - 1}, 3.2f, Paint::Radial({54, apex - 2}, 3.5f, Color::White(), ArtKit::kGold), 1.2f);
    return c;
  }
  // The second level is drawn in front: gold bands, a gilded door and corner turrets with spires.
  band(kParapetBottom - 1, kWallLeft - 1, kWallRight + 1, 5);
  // The lower band is split in two and stops a pixel short of the door's stone frame, which spans
  // 37 to 73.
  band(kWallBottom - 26, kWallLeft - 1, kDoorLeft - 6, 5);
  band(kWallBottom - 26, kDoorRight + 6, kWallRight + 1, 5);
  const auto rim = Arch(kDoorLeft - 5, kDoorRight + 5, kDoorTop - 5, kDoorBottom - 3, 14);
  // Dropping the first and last points removes the upright sides, so the gold follows the curved
  // part of the frame alone.
  c.StrokePolyline(std::span(rim).subspan(1, rim.size() - 2), 2.5f, Paint::Solid(ArtKit::kGold));
  ArtKit::OutlinedCircle(c, {55, kDoorTop - 5}, 3, Paint::Solid(ArtKit::kGold), 1);
  // The turrets stand 41 pixels either side of the middle, over the outer merlons. Their spires
  // reach from 2.5 to 107.5, just within the 110 pixel canvas.
  for (float cx : {14.0f, 96.0f}) {
    const Rect turret{cx - 9, 26, 18, 32};
    Cylinder(c, turret, 3, ArtKit::kStoneLight);
    ArrowSlit(c, {cx, 44});
    c.FillRoundedRect({turret.x - 1.5f, turret.y - 1, turret.width + 3, 5}, 2, gold);
    c.StrokeRoundedRect({turret.x - 1.5f, turret.y - 1, turret.width + 3, 5}, 2, 1.2f, Paint::Solid(ArtKit::kOutline));
    const std::array<Vec2, 5> spire{Vec2{cx - 11.5f, 26}, Vec2{cx - 4, 12}, Vec2{cx, 2}, Vec2{cx + 4, 12},
                                    Vec2{cx + 11.5f, 26}};
    ArtKit::Outlined(c, spire, Paint::Linear({cx - 11, 0}, {cx + 11, 0}, Color{0.47f, 0.52f, 0.70f, 1},
                                              Color{0.16f, 0.18f, 0.30f, 1}), 1.8f);
    // The factor 0.42 keeps these lines inside the spire, whose tip is at y = 2: at 15 the line's
    // half width is 5.5 against the spire's 5.6, at 21 it is 8.0 against 8.8.
    for (float y : {15.0f, 21.0f})
      c.DrawLine({cx - (y - 2) * 0.42f, y}, {cx + (y - 2) * 0.42f, y}, 1, Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.4f)));
    ArtKit::OutlinedCircle(c, {cx, 3}, 2.6f, Paint::Solid(ArtKit::kGold), 1.2f);
  }
  return c;
}

Canvas BattleArt::Shields(int level) {
  Canvas c(kWidth, kHeight);
  // Kite shields hung beside the door; the second level adds a pair of crossed spears behind each.
  for (float cx : {29.0f, 81.0f}) {
    const float cy = 106;
    if (level >= 2) {
      ArtKit::Limb(c, {cx - 10, cy + 14}, {cx + 9, cy - 15}, 1.8f, ArtKit::kWood, 1);
      ArtKit::Limb(c, {cx + 10, cy + 14}, {cx - 9, cy - 15}, 1.8f, ArtKit::kWood, 1);
      for (float dir : {-1.0f, 1.0f}) {
        // Each head leans the way its shaft does. For the left shield and dir = -1 the shaft ends
        // at (38, 91) and the head's point is at (40.5, 86), further out and up.
        const Vec2 tip{cx - dir * 9, cy - 15};
        const std::array<Vec2, 3> head{Vec2{tip.x - 2.6f, tip.y + 3}, Vec2{tip.x - dir * 2.5f, tip.y - 5},
                                       Vec2{tip.x + 2.6f, tip.y + 3}};
        ArtKit::Outlined(c, head, Paint::Solid(ArtKit::kSteel), 1);
      }
    }
    const std::array<Vec2, 7> shield{Vec2{cx - 8, cy - 10}, Vec2{cx + 8, cy - 10}, Vec2{cx + 8, cy - 1},
                                     Vec2{cx + 5, cy + 7},  Vec2{cx, cy + 12},    Vec2{cx - 5, cy + 7},
                                     Vec2{cx - 8, cy - 1}};
    // Painted after the spears, so the shield hides where they cross.
    ArtKit::Outlined(c, shield, Paint::Radial({cx - 3, cy - 5}, 18, ArtKit::kSteel, ArtKit::kSteelDark), 1.8f);
    c.DrawLine({cx, cy - 8}, {cx, cy + 9}, 2.4f, Paint::Solid(ArtKit::kGold));
    c.DrawLine({cx - 6, cy - 3}, {cx + 6, cy - 3}, 2.4f, Paint::Solid(ArtKit::kGold));
    c.FillCircle({cx, cy - 3}, 2.2f, Paint::Solid(ArtKit::kGoldDark));
  }
  return c;
}

Canvas BattleArt::Archer(int level) {
  Canvas c(kWidth, kHeight);
  // The first archer stands in the left crenel, the second joins in the right one. They face the
  // field, bow held upright on the outer side, so the turrets and the roof of the upgrades leave
  // them in view.
  const float cx = level == 1 ? 30.5f : 79.5f;
  // The sign of the outer side, -1 for left and 1 for right. Bow, quiver and hood multiply their
  // offsets by it, so one set of numbers gives two mirrored figures.
  const float out = level == 1 ? -1.0f : 1.0f;
  const float top = kParapetTop;
  const Color tunic{0.25f, 0.48f, 0.22f, 1};
  // Shoulders and chest above the parapet: the archer stands behind it.
  c.FillRoundedRect({cx - 6.5f, top - 11, 13, 11.5f}, 4, Paint::Solid(ArtKit::kOutline));
  c.FillRoundedRect({cx - 5, top - 9.5f, 10, 9.5f}, 3,
                    Paint::Linear({cx - 5, 0}, {cx + 5, 0}, ArtKit::Lighter(tunic, 0.2f), ArtKit::Darker(tunic, 0.3f)));
  c.DrawLine({cx - 4, top - 8}, {cx + 4, top - 1}, 1.5f, Paint::Solid(ArtKit::kWoodDark));  // quiver strap
  // Arrows in the quiver over the inner shoulder.
  for (float dx : {0.0f, 1.8f}) {
    // Subtracting puts the arrows on the side away from the bow: the left archer at 30.5 has them
    // at 35 and 36.8. They are drawn before the head so that it overlaps them.
    const Vec2 nock{cx - out * (4.5f + dx), top - 15.5f - dx};
    c.DrawLine(nock, nock + Vec2{out * 1.5f, 4}, 1.2f, Paint::Solid(ArtKit::kWood));
    c.FillCircle(nock, 1.3f, Paint::Solid(Color{0.90f, 0.22f, 0.18f, 1}));
  }
  // Head in a pointed green hood.
  ArtKit::OutlinedCircle(c, {cx, top - 15.5f}, 5.2f, Paint::Solid(ArtKit::kSkin), 1.5f);
  // The last point lies higher than the two lower corners, which notches the hood's bottom edge
  // and leaves the face open.
  const std::array<Vec2, 6> hood{Vec2{cx - 6, top - 13}, Vec2{cx - 5.5f, top - 19}, Vec2{cx + out * 1.5f, top - 24},
                                 Vec2{cx + 5.5f, top - 19}, Vec2{cx + 6, top - 13}, Vec2{cx, top - 17.5f}};
  ArtKit::Outlined(c, hood, Paint::Solid(tunic), 1.2f);
  for (float dx : {-1.8f, 1.8f}) c.FillCircle({cx + dx, top - 14.5f}, 0.8f, Paint::Solid(ArtKit::kOutline));
  // The bow, upright beside him, bowed outwards, the string on his side.
  const float bowX = cx + out * 7.5f;
  std::vector<Vec2> bow;
  for (int i = 0; i <= 10; ++i) {
    // The angle runs about 63 degrees either way from the middle. The bow's centre is 3.2 pixels
    // out from bowX and its ends about 1.5, which gives the outward curve; the ends lie nearly 10
    // pixels above and below the hand.
    const float a = -1.1f + 2.2f * static_cast<float>(i) / 10;
    bow.push_back({bowX + out * (std::cos(a) * 3.2f), top - 11 + std::sin(a) * 11});
  }
  c.DrawLine(bow.front(), bow.back(), 0.9f, Paint::Solid(Color{0.95f, 0.95f, 0.9f, 1}));
  // The same curve is stroked twice, wide and dark, then narrower in wood, leaving 0.9 pixels of
  // outline on either side. The string was drawn first so its ends disappear under the bow.
  c.StrokePolyline(bow, 3.8f, Paint::Solid(ArtKit::kOutline));
  c.StrokePolyline(bow, 2.0f, Paint::Solid(ArtKit::kWood));
  ArtKit::OutlinedCircle(c, {bowX + out * 3.2f, top - 11}, 1.8f, Paint::Solid(ArtKit::kSkin), 1);
  return c;
}
