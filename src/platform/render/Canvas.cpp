/*
 * Paints anti-aliased shapes and scaled images into an array of RGBA bytes. Fills and strokes pass
 * a bounding box and a signed distance function, negative inside, to one shared loop, which turns
 * the distance at a pixel's centre into coverage and blends the paint there. Strokes reuse the
 * fill distances, keeping the band within half the width of the edge. Images skip the distances:
 * each target pixel is mapped back into the source, sampled and blended. Pixel reads and writes
 * check their coordinates, so drawing may hang over the border.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The clamp must come before the conversion: 1.2 would otherwise become 306 and wrap to 50.
// Rounding turns 0.5 into 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float CircleDistance(Vec2 p, Vec2 c, float r) { return Vec2::Distance(p, c) - r; }

// A close approximation of the distance to an ellipse: exact on the axes and good within a few pixels
// of the edge, which is all the anti-aliasing needs.
float EllipseDistance(Vec2 p, Vec2 c, Vec2 radii) {
  const Vec2 q = p - c;
  // Keeps the divisions below defined for a flat or empty ellipse.
  const float rx = std::max(radii.x, 1e-3f), ry = std::max(radii.y, 1e-3f);
  const float k0 = Vec2(q.x / rx, q.y / ry).Length();
  const float k1 = Vec2(q.x / (rx * rx), q.y / (ry * ry)).Length();
  // At the centre both lengths go to zero, so the depth is given directly as the smaller radius.
  if (k1 < 1e-6f) return -std::min(rx, ry);
  // k0 is 1 on the edge, which makes the result 0 there. With radii (4, 2) and q = (6, 0), k0 is
  // 1.5 and k1 is 0.375, giving 1.5 * 0.5 / 0.375 = 2, the true distance.
  return k0 * (k0 - 1.0f) / k1;
}

// Measures to an inner box shrunk by the radius, then takes the radius off again, which rounds the
// corners. For a 20 x 10 box with radius 2 and a point 12 to the right of the centre, qx is 4 and
// qy is -3, so the distance is 4 - 2 = 2.
float RoundedRectDistance(Vec2 p, const Rect& r, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  const Vec2 c = r.center();
  const float qx = std::abs(p.x - c.x) - (r.width * 0.5f - radius);
  const float qy = std::abs(p.y - c.y) - (r.height * 0.5f - radius);
  const float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.SqrLength();
  // Clamping to the ends is what gives lines their round caps. When both ends coincide, t is 0 and
  // the segment acts as a single point.
  const float t = len2 > 0.0f ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vec2::Distance(p, a + ab * t);
}

float PolylineDistance(Vec2 p, std::span<const Vec2> pts, bool closed) {
  float best = std::numeric_limits<float>::max();
  const std::size_t n = pts.size();
  // A closed outline has one more edge, from the last point back to the first through the modulo
  // below. For an empty open list n - 1 would wrap round, so callers turn away short lists first.
  const std::size_t edges = closed ? n : n - 1;
  for (std::size_t i = 0; i < edges; ++i) best = std::min(best, SegmentDistance(p, pts[i], pts[(i + 1) % n]));
  return best;
}

// Counts the edges that a ray towards +x crosses; an odd count means inside.
bool InsideEvenOdd(Vec2 p, std::span<const Vec2> pts) {
  bool inside = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vec2 a = pts[i], b = pts[j];
    // Comparing with > on both ends counts a shared corner once and skips horizontal edges, so the
    // division never meets a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Needs at least one point, as the first one seeds the limits.
Rect BoundsOf(std::span<const Vec2> pts) {
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

}  // namespace

// Negative sizes become 0. The buffer's size is computed from width_ and height_, which therefore
// have to be declared before rgba_.
Canvas::Canvas(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  Clear(fill);
}

Canvas Canvas::FromRgba(int width, int height, std::vector<std::uint8_t> rgba) {
  Canvas c;
  // The product is computed as size_t, so a large image does not overflow int. A 2 x 2 image needs
  // exactly 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return c;
  c.width_ = width;
  c.height_ = height;
  c.rgba_ = std::move(rgba);
  return c;
}

Color Canvas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Rows follow each other from the top: pixel (3, 2) of a 10 pixel wide image starts at byte 92.
  const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Canvas::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

void Canvas::BlendPixel(int x, int y, Color src, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float sa = std::clamp(src.a * coverage, 0.0f, 1.0f);
  // Besides saving work, this keeps outA above zero for the division in mix.
  if (sa <= 0.0f) return;
  const Color dst = GetPixel(x, y);
  const float da = dst.a * (1.0f - sa);
  const float outA = sa + da;
  // Colours are stored unmultiplied, so each is weighted by its alpha and the sum divided by the
  // new alpha. Over a fully transparent pixel the source colour thus comes through unchanged.
  auto mix = [&](float s, float d) { return (s * sa + d * da) / outA; };
  SetPixel(x, y, {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA});
}

void Canvas::Clear(Color color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, color);
}

// The distance must be in pixels and negative inside. Limiting the loop to the image keeps shapes
// that lie mostly outside cheap.
template <class Sdf>
void Canvas::Shade(Rect bounds, const Sdf& distance, const Paint& paint) {
  // One pixel of margin: the anti-aliased edge reaches half a pixel beyond the shape.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - 1.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - 1.0f)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.xMax() + 1.0f)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.yMax() + 1.0f)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 centre{x + 0.5f, y + 0.5f};
      // A centre on the edge gets 0.5; half a pixel further in gives full coverage, half a pixel
      // further out none.
      const float coverage = std::clamp(0.5f - distance(centre), 0.0f, 1.0f);
      if (coverage > 0.0f) BlendPixel(x, y, paint.At(centre), coverage);
    }
  }
}

void Canvas::FillCircle(Vec2 c, float r, const Paint& paint) {
  Shade({c.x - r, c.y - r, 2 * r, 2 * r}, [&](Vec2 p) { return CircleDistance(p, c, r); }, paint);
}

void Canvas::FillEllipse(Vec2 c, Vec2 radii, const Paint& paint) {
  Shade({c.x - radii.x, c.y - radii.y, 2 * radii.x, 2 * radii.y},
        [&](Vec2 p) { return EllipseDistance(p, c, radii); }, paint);
}

void Canvas::FillRoundedRect(Rect rect, float radius, const Paint& paint) {
  Shade(rect, [&](Vec2 p) { return RoundedRectDistance(p, rect, radius); }, paint);
}

void Canvas::FillPolygon(std::span<const Vec2> pts, const Paint& paint) {
  if (pts.size() < 3) return;
  Shade(BoundsOf(pts),
        [&](Vec2 p) {
          // The nearest edge gives the size of the distance and the even-odd test its sign.
          const float d = PolylineDistance(p, pts, true);
          return InsideEvenOdd(p, pts) ? -d : d;
        },
        paint);
}

void Canvas::StrokeCircle(Vec2 c, float r, float width, const Paint& paint) {
  const float half = width * 0.5f;
  // Taking half off the absolute distance turns the edge into a band: radius 10 and width 4 cover
  // 8 to 12 from the centre. The bounds grow by half to hold the outer part.
  Shade(Grow({c.x - r, c.y - r, 2 * r, 2 * r}, half),
        [&](Vec2 p) { return std::abs(CircleDistance(p, c, r)) - half; }, paint);
}

void Canvas::StrokeEllipse(Vec2 c, Vec2 radii, float width, const Paint& paint) {
  const float half = width * 0.5f;
  Shade(Grow({c.x - radii.x, c.y - radii.y, 2 * radii.x, 2 * radii.y}, half),
        [&](Vec2 p) { return std::abs(EllipseDistance(p, c, radii)) - half; }, paint);
}

void Canvas::StrokeRoundedRect(Rect rect, float radius, float width, const Paint& paint) {
  const float half = width * 0.5f;
  Shade(Grow(rect, half), [&](Vec2 p) { return std::abs(RoundedRectDistance(p, rect, radius)) - half; }, paint);
}

void Canvas::StrokePolygon(std::span<const Vec2> pts, float width, const Paint& paint) {
  if (pts.size() < 2) return;
  const float half = width * 0.5f;
  // The distance to an outline is never negative, so no abs is needed, and the inside stays
  // unpainted.
  Shade(Grow(BoundsOf(pts), half), [&](Vec2 p) { return PolylineDistance(p, pts, true) - half; }, paint);
}

void Canvas::StrokePolyline(std::span<const Vec2> pts, float width, const Paint& paint) {
  if (pts.size() < 2) return;
  const float half = width * 0.5f;
  Shade(Grow(BoundsOf(pts), half), [&](Vec2 p) { return PolylineDistance(p, pts, false) - half; }, paint);
}

// Equal end points give a round dot as wide as the line.
void Canvas::DrawLine(Vec2 from, Vec2 to, float width, const Paint& paint) {
  const Vec2 pts[] = {from, to};
  StrokePolyline(pts, width, paint);
}

namespace {
// Bilinear sample of `src` at (u, v) in its pixels, in premultiplied space so edges do not darken.
Color SampleBilinear(const Canvas& src, float u, float v) {
  if (u < 0 || v < 0 || u > static_cast<float>(src.width()) || v > static_cast<float>(src.height())) return Color::Clear();
  // Pixel centres lie at halves, so u = 2.5 must land exactly on column 2 with fx = 0.
  const float x = u - 0.5f, y = v - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int i, int j) {
    // Near the border a neighbour may fall outside the image; clamping repeats the edge pixel
    // instead of fading to transparent.
    const Color c = src.GetPixel(std::clamp(i, 0, src.width() - 1), std::clamp(j, 0, src.height() - 1));
    return Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  };
  auto lerp = [](Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  };
  const Color c = lerp(lerp(at(x0, y0), at(x0 + 1, y0), fx), lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
  // Prevents a division by zero when the colour is turned back to straight alpha.
  if (c.a <= 0) return Color::Clear();
  return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}
}  // namespace

void Canvas::DrawImage(const Canvas& image, Vec2 pivot, Vec2 at, Vec2 scale) {
  // The pivot is flipped along with the image so that it stays at `at`. With width 10, pivot 0.2
  // and scale -1, the pivot lies 8 pixels from the left, and 10 - 8 = 2 is the source column read
  // there.
  const bool mirror = scale.x < 0;
  if (mirror) {
    scale.x = -scale.x;
    pivot.x = 1 - pivot.x;
  }
  // Only x can mirror; a negative y scale draws nothing.
  if (image.empty() || scale.x <= 0 || scale.y <= 0) return;
  const float w = static_cast<float>(image.width()) * scale.x, h = static_cast<float>(image.height()) * scale.y;
  // The pivot counts from the bottom while y runs down, hence 1 - pivot.y: a 20 pixel high result
  // with pivot 0 at y = 100 starts at 80.
  const float left = at.x - pivot.x * w, top = at.y - (1 - pivot.y) * h;
  // The extra pixel at the end covers a fractional edge. Centres that fall outside the image
  // sample as transparent and change nothing.
  for (int y = std::max(0, static_cast<int>(top)); y < std::min(height_, static_cast<int>(top + h) + 1); ++y)
    for (int x = std::max(0, static_cast<int>(left)); x < std::min(width_, static_cast<int>(left + w) + 1); ++x) {
      // Going from target to source leaves no gaps when the image is enlarged.
      float u = (static_cast<float>(x) + 0.5f - left) / scale.x;
      if (mirror) u = static_cast<float>(image.width()) - u;
      BlendPixel(x, y, SampleBilinear(image, u, (static_cast<float>(y) + 0.5f - top) / scale.y), 1);
    }
}
