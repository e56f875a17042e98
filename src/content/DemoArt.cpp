/*
 * Paints the demo's sprites in code, each on a small canvas whose y axis runs downwards. The
 * public methods pass a name and a painter to Sprite::GetOrCreate, so the name has to identify the
 * picture completely. Towers and soldiers take their colours from a palette chosen by side, and
 * later shapes cover earlier ones, which makes the order of the drawing calls part of the picture.
 */
#include "content/DemoArt.h"

#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

namespace {

constexpr Color kOutline{0.08f, 0.08f, 0.1f, 1.0f};

struct Palette {
  Color light, dark;
};

// Neutral leaves the switch and takes the grey pair at the end, which also gives the function a
// result for a value outside the enum.
Palette ColoursOf(DemoArt::Side side) {
  switch (side) {
    case DemoArt::Side::Friendly:
      return {{0.45f, 0.65f, 1.0f, 1.0f}, {0.12f, 0.28f, 0.7f, 1.0f}};
    case DemoArt::Side::Enemy:
      return {{1.0f, 0.45f, 0.4f, 1.0f}, {0.65f, 0.1f, 0.1f, 1.0f}};
    case DemoArt::Side::Neutral:
      break;
  }
  return {{0.8f, 0.8f, 0.8f, 1.0f}, {0.42f, 0.42f, 0.45f, 1.0f}};
}

// Becomes part of the sprite names, so each side needs a different word.
const char* SideName(DemoArt::Side side) {
  return side == DemoArt::Side::Friendly ? "friendly" : side == DemoArt::Side::Enemy ? "enemy" : "neutral";
}

Canvas PaintTower(DemoArt::Side side) {
  const Palette p = ColoursOf(side);
  Canvas c(90, 120);
  const Rect body{18, 46, 54, 70};
  // The gradient runs over the body's own height, from light at y 46 to dark at 116.
  const Paint wall = Paint::Linear({0, body.y}, {0, body.yMax()}, p.light, p.dark);
  c.FillRoundedRect(body, 6, wall);
  c.StrokeRoundedRect(body, 6, 3, Paint::Solid(kOutline));
  // The tops are painted after the wall and reach below its upper edge at 46 (roof and battlements
  // end at 50, the dome at 72), so no gap shows between them.
  switch (side) {
    case DemoArt::Side::Friendly: {
      const std::vector<Vec2> roof = {{10, 50}, {45, 6}, {80, 50}};
      c.FillPolygon(roof, Paint::Linear({45, 6}, {45, 50}, p.light, p.dark));
      c.StrokePolygon(roof, 3, Paint::Solid(kOutline));
      break;
    }
    case DemoArt::Side::Enemy:
      for (float x : {16.0f, 38.0f, 60.0f}) {
        const Rect tooth{x, 28, 14, 22};
        c.FillRoundedRect(tooth, 2, Paint::Solid(p.dark));
        c.StrokeRoundedRect(tooth, 2, 3, Paint::Solid(kOutline));
      }
      break;
    case DemoArt::Side::Neutral:
      c.FillEllipse({45, 48}, {30, 24}, Paint::Radial({38, 38}, 30, p.light, p.dark));
      c.StrokeEllipse({45, 48}, {30, 24}, 3, Paint::Solid(kOutline));
      break;
  }
  // Painted last so that it stays visible on the wall; it spans y 86 to 114, just inside the body.
  c.FillEllipse({45, 100}, {10, 14}, Paint::Solid({0.15f, 0.1f, 0.08f, 1.0f}));
  return c;
}

Canvas PaintSoldier(DemoArt::Side side) {
  const Palette p = ColoursOf(side);
  Canvas c(28, 36);
  // The shadow comes first so that the body covers its upper part.
  c.FillEllipse({14, 31}, {10, 4}, Paint::Solid({0, 0, 0, 0.3f}));  // shadow
  c.FillRoundedRect({6, 14, 16, 18}, 5, Paint::Linear({0, 14}, {0, 32}, p.light, p.dark));
  c.FillCircle({14, 9}, 7, Paint::Radial({12, 7}, 8, {1.0f, 0.9f, 0.8f, 1.0f}, {0.8f, 0.6f, 0.5f, 1.0f}));
  c.StrokeCircle({14, 9}, 7, 1.5f, Paint::Solid(kOutline));
  c.DrawLine({22, 26}, {26, 6}, 2.5f, Paint::Solid({0.6f, 0.6f, 0.65f, 1.0f}));  // spear
  return c;
}

}  // namespace

// The side is in the name because towers sharing one name would share one picture. The pivot
// height of 0.05 on 120 pixels is 6 pixels above the bottom, close to the wall's lower edge.
std::shared_ptr<const Sprite> DemoArt::Tower(Side side) {
  // The pivot is the tower's foot, so its position is where it stands.
  return Sprite::GetOrCreate(std::string("demo_tower_") + SideName(side), [side] { return PaintTower(side); },
                             {0.5f, 0.05f}, 100.0f);
}

// Here the pivot is 3.6 pixels above the bottom of 36, about where the body ends.
std::shared_ptr<const Sprite> DemoArt::Soldier(Side side) {
  return Sprite::GetOrCreate(std::string("demo_soldier_") + SideName(side), [side] { return PaintSoldier(side); },
                             {0.5f, 0.1f}, 100.0f);
}

std::shared_ptr<const Sprite> DemoArt::Bush() {
  return Sprite::GetOrCreate("demo_bush", [] {
    Canvas c(60, 40);
    const Paint leaves = Paint::Radial({24, 14}, 30, {0.35f, 0.7f, 0.3f, 1.0f}, {0.1f, 0.35f, 0.12f, 1.0f});
    c.FillCircle({18, 24}, 14, leaves);
    c.FillCircle({36, 20}, 17, leaves);
    c.FillCircle({46, 28}, 11, leaves);
    return c;
  });
}

std::shared_ptr<const Sprite> DemoArt::ButtonFace() {
  return Sprite::GetOrCreate("demo_button", [] {
    Canvas c(240, 70);
    c.FillRoundedRect({2, 2, 236, 66}, 20,
                      Paint::Linear({0, 2}, {0, 68}, {1.0f, 0.85f, 0.35f, 1.0f}, {0.85f, 0.5f, 0.1f, 1.0f}));
    // The outline runs one pixel inside the edge of the fill, so its width of 3 covers that edge.
    c.StrokeRoundedRect({3, 3, 234, 64}, 19, 3, Paint::Solid({0.4f, 0.2f, 0.05f, 1.0f}));
    return c;
  });
}

std::shared_ptr<const Sprite> DemoArt::Disc() {
  return Sprite::GetOrCreate("demo_disc", [] {
    Canvas c(64, 64);
    // White, so that the image using it can give it any colour.
    c.FillCircle({32, 32}, 31, Paint::Solid(Color::White()));
    return c;
  });
}
