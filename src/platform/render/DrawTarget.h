#pragma once
#include <optional>
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Rect.h"

class Sprite;

// Where the world and UI passes put their triangles: pixel coordinates, x to the right, y down.
class DrawTarget {
 public:
  struct Vertex {
    Vec2 position;  // pixels
    Color color;    // multiplies the texture
    Vec2 uv;        // 0..1 over the sprite's image, (0, 0) its top-left corner
  };

  virtual ~DrawTarget() = default;
  virtual Vec2 pixelSize() const = 0;
  // Triangles given by index triples; `texture` null draws them in their vertex colours.
  virtual void DrawTriangles(const Sprite* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  // Later triangles are cut to `clip` (pixels); nullopt draws everywhere again.
  virtual void SetClip(std::optional<Rect> clip) = 0;
};
