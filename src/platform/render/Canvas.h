#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Paint.h"
#include "platform/render/Rect.h"

// A small software RGBA image (8 bits per channel, straight alpha) that procedural art is painted on.
// Coordinates are pixels: x to the right, y down, (0, 0) the top-left corner; pixel (i, j) covers
// [i, i + 1) x [j, j + 1). Every shape is drawn from its signed distance, so edges are anti-aliased
// over about one pixel and shapes blend over what is already there ("source over").
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, Color fill = Color::Clear());
  // Takes rows of RGBA bytes from the top; a buffer of the wrong size gives an empty canvas.
  static Canvas FromRgba(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }

  Color GetPixel(int x, int y) const;  // transparent outside the image
  void SetPixel(int x, int y, Color color);
  // Blends `color` over the pixel with its alpha scaled by `coverage` (0..1).
  void BlendPixel(int x, int y, Color color, float coverage);
  void Clear(Color color);

  void FillCircle(Vec2 centre, float radius, const Paint& paint);
  void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
  void FillRoundedRect(Rect rect, float cornerRadius, const Paint& paint);
  // Even-odd rule, so self-crossing outlines leave holes the way vector editors draw them.
  void FillPolygon(std::span<const Vec2> points, const Paint& paint);

  // Outlines of `width` pixels, centred on the shape's edge.
  void StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
  void StrokeEllipse(Vec2 centre, Vec2 radii, float width, const Paint& paint);
  void StrokeRoundedRect(Rect rect, float cornerRadius, float width, const Paint& paint);
  void StrokePolygon(std::span<const Vec2> points, float width, const Paint& paint);  // closed
  void StrokePolyline(std::span<const Vec2> points, float width, const Paint& paint);  // open, round caps
  void DrawLine(Vec2 from, Vec2 to, float width, const Paint& paint);                // round caps

  // Draws `image` scaled by `scale` with its pivot (0..1 from the bottom left) at pixel `at`,
  // sampled bilinearly without mipmaps the way the window backend scales textures. A negative
  // scale.x mirrors the image about its pivot.
  void DrawImage(const Canvas& image, Vec2 pivot, Vec2 at, Vec2 scale);

 private:
  template <class Sdf>
  void Shade(Rect bounds, const Sdf& distance, const Paint& paint);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
};
