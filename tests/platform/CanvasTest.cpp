/*
 * Checks the software canvas by painting shapes, gradients and single pixels, then reading pixels
 * back. Shape tests look at alpha alone, since on an empty canvas it equals the coverage of the
 * shape; blend and gradient tests look at the colour channels too. Bad input is expected to leave
 * the canvas untouched or give an empty one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/Canvas.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// A pixel and the inclusive range its alpha must fall in. Half-covered pixels get 0.45 to 0.55,
// which allows for rounding to stored values.
struct Probe {
  int x, y;
  float minAlpha, maxAlpha;
};

void ExpectAlpha(const Canvas& c, const std::vector<Probe>& probes, const char* shape) {
  for (const Probe& p : probes) {
    const float a = c.GetPixel(p.x, p.y).a;
    EXPECT_GE(a, p.minAlpha) << shape << " at " << p.x << "," << p.y;
    EXPECT_LE(a, p.maxAlpha) << shape << " at " << p.x << "," << p.y;
  }
}

TEST(Canvas, FilledShapesCoverInsideNotOutsideAndBlendTheirEdges) {
  const Paint red = Paint::Solid(kRed);
  struct Case {
    const char* name;
    std::function<void(Canvas&)> paint;
    std::vector<Probe> probes;
  };
  // Pixel (i, j) is sampled at its centre (i + 0.5, j + 0.5): a pixel whose centre lies on the edge
  // is half covered.
  const std::vector<Case> cases = {
      {"circle", [&](Canvas& c) { c.FillCircle({20.5f, 20.5f}, 10, red); },
       {{20, 20, 1, 1}, {20, 12, 1, 1}, {20, 35, 0, 0}, {30, 20, 0.45f, 0.55f}, {2, 2, 0, 0}}},
      {"ellipse", [&](Canvas& c) { c.FillEllipse({20.5f, 20.5f}, {15, 5}, red); },
       {{20, 20, 1, 1}, {32, 20, 1, 1}, {20, 28, 0, 0}, {35, 20, 0.45f, 0.55f}}},
      {"rounded rect", [&](Canvas& c) { c.FillRoundedRect({5, 5, 30, 20}, 6, red); },
       {{20, 15, 1, 1}, {6, 15, 1, 1}, {5, 5, 0, 0}, {34, 24, 0, 0}, {40, 15, 0, 0}}},
      {"polygon", [&](Canvas& c) {
         // The left edge is at x = 10. Column 10 has its centre at 10.5 and must be full, column 9
         // at 9.5 and must be empty, so the soft edge is at most one pixel wide.
         const Vec2 tri[] = {{10, 5}, {35, 20}, {10, 35}};
         c.FillPolygon(tri, red);
       },
       {{15, 20, 1, 1}, {8, 20, 0, 0}, {38, 20, 0, 0}, {15, 6, 0, 0}, {10, 20, 1, 1}, {9, 20, 0, 0}}},
      {"thick line", [&](Canvas& c) { c.DrawLine({5, 20}, {35, 20}, 5, red); },
       {{20, 19, 1, 1}, {20, 18, 1, 1}, {20, 24, 0, 0}, {20, 22, 0.45f, 0.55f}, {40, 20, 0, 0}}},
      {"outline", [&](Canvas& c) { c.StrokeCircle({20, 20}, 12, 2, red); },
       {{20, 8, 0.9f, 1}, {20, 20, 0, 0}, {20, 4, 0, 0}}},
  };
  for (const Case& k : cases) {
    // A fresh transparent canvas for each shape, so no alpha is left from the one before. For the
    // thick line, width 5 around y = 20 ends at 22.5, exactly the centre of row 22, hence its half
    // coverage.
    Canvas canvas(40, 40);
    k.paint(canvas);
    ExpectAlpha(canvas, k.probes, k.name);
  }
}

TEST(Canvas, EdgePixelsAreBetweenEmptyAndFull) {
  Canvas canvas(64, 64);
  canvas.FillCircle({32, 32}, 20.3f, Paint::Solid(kRed));
  int partial = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float a = canvas.GetPixel(x, y).a;
      if (a > 0.02f && a < 0.98f) ++partial;
    }
  // A circle of radius 20 has a circumference of about 128 px; each edge pixel is partly covered.
  EXPECT_GT(partial, 60);
  // About twice the circumference; a blur spread over more pixels would exceed it.
  EXPECT_LT(partial, 260);
}

TEST(Canvas, SourceOverBlendsColoursAndAlpha) {
  Canvas canvas(4, 4, kBlue);
  // Alpha 0.5 at full coverage: red becomes 0.5, blue keeps 1 - 0.5 = 0.5, and alpha is 0.5 + 1 *
  // 0.5 = 1.
  canvas.BlendPixel(1, 1, {1, 0, 0, 0.5f}, 1.0f);
  const Color mixed = canvas.GetPixel(1, 1);
  EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
  EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
  EXPECT_NEAR(mixed.a, 1.0f, 0.01f);

  Canvas clear(4, 4);
  // Coverage scales the alpha: 1 * 0.25 = 0.25.
  clear.BlendPixel(0, 0, {0, 1, 0, 1}, 0.25f);
  const Color quarter = clear.GetPixel(0, 0);
  EXPECT_NEAR(quarter.g, 1.0f, 0.01f) << "straight alpha keeps the colour";
  EXPECT_NEAR(quarter.a, 0.25f, 0.01f);

  clear.BlendPixel(-1, 0, kRed, 1.0f);  // outside: ignored
  EXPECT_EQ(clear.GetPixel(-1, 0), Color::Clear());
}

TEST(Canvas, GradientsRunBetweenTheirEnds) {
  Canvas canvas(101, 10);
  // The ends lie on the centres of pixels 0 and 100, so those pixels are pure red and pure blue
  // and pixel 50 is exactly halfway.
  canvas.FillRoundedRect({0, 0, 101, 10}, 0, Paint::Linear({0.5f, 0}, {100.5f, 0}, kRed, kBlue));
  EXPECT_NEAR(canvas.GetPixel(0, 5).r, 1.0f, 0.01f);
  EXPECT_NEAR(canvas.GetPixel(50, 5).r, 0.5f, 0.02f);
  EXPECT_NEAR(canvas.GetPixel(100, 5).b, 1.0f, 0.01f);

  Canvas radial(41, 41);
  radial.FillCircle({20.5f, 20.5f}, 20, Paint::Radial({20.5f, 20.5f}, 20, kRed, kBlue));
  EXPECT_NEAR(radial.GetPixel(20, 20).r, 1.0f, 0.02f);
  // The centre of pixel 30 is 30.5, a distance of 10 from the middle and so half of the radius 20.
  EXPECT_NEAR(radial.GetPixel(30, 20).r, 0.5f, 0.03f);
}

TEST(Canvas, DegenerateInputDrawsNothing) {
  Canvas canvas(8, 8);
  const Vec2 two[] = {{1, 1}, {6, 6}};
  canvas.FillPolygon(two, Paint::Solid(kRed));
  canvas.FillCircle({4, 4}, 0.0f, Paint::Solid(kRed));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.GetPixel(x, y).a, 0.0f) << x << "," << y;
  // A 2 x 2 image needs 16 bytes; with 3 the result is an empty canvas rather than a read past the
  // end.
  EXPECT_TRUE(Canvas::FromRgba(2, 2, std::vector<std::uint8_t>(3)).empty());
  EXPECT_TRUE(Canvas(-3, 5).empty());
}

}  // namespace
