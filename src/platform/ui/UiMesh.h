#pragma once
#include <vector>

#include "platform/render/DrawTarget.h"
#include "platform/render/Rect.h"

class Sprite;

// Triangles for one UI image, in pixels. Every builder takes the image's full rectangle (`frame`) so
// that texture coordinates follow the position inside it: a partly filled bar shows the part of the
// sprite it covers rather than a squeezed copy.
class UiMesh {
 public:
  std::vector<DrawTarget::Vertex> vertices;
  std::vector<int> indices;

  bool empty() const { return indices.empty(); }
  void Clear();

  void AddRect(const Rect& frame, const Rect& region, Color color);
  // A pie of `amount` (0..1) of a turn about the frame's centre, starting at `origin`
  // (0 bottom, 1 right, 2 top, 3 left), clockwise or not.
  void AddRadial(const Rect& frame, float amount, int origin, bool clockwise, Color color);
  // The frame without the hole: a rectangle, or the ellipse inscribed in `hole`.
  void AddOutsideRect(const Rect& frame, const Rect& hole, Color color);
  void AddOutsideEllipse(const Rect& frame, const Rect& hole, Color color);

  void Draw(DrawTarget& target, const Sprite* texture) const;

 private:
  int AddVertex(const Rect& frame, Vec2 p, Color color);
};
