#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kTurn = 2.0f * kPi;

// Distance along `dir` from `p` (inside `r`) to the rectangle's edge.
float RayToRectEdge(const Rect& r, Vec2 p, Vec2 dir) {
  float t = std::numeric_limits<float>::max();
  if (dir.x > 1e-6f) t = std::min(t, (r.xMax() - p.x) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, (r.x - p.x) / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (r.yMax() - p.y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, (r.y - p.y) / dir.y);
  return std::max(0.0f, t);
}

Vec2 Direction(float angle) { return {std::cos(angle), std::sin(angle)}; }

float WrapTurn(float a) {
  a = std::fmod(a, kTurn);
  return a < 0.0f ? a + kTurn : a;
}

// Angles (pixels have y downward, so growing angles turn clockwise on screen) of a rectangle's corners
// seen from `from`.
std::vector<float> CornerAngles(const Rect& r, Vec2 from) {
  const Vec2 corners[] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  std::vector<float> angles;
  for (Vec2 c : corners) angles.push_back(WrapTurn(std::atan2(c.y - from.y, c.x - from.x)));
  return angles;
}

}  // namespace

void UiMesh::Clear() {
  vertices.clear();
  indices.clear();
}

int UiMesh::AddVertex(const Rect& frame, Vec2 p, Color color) {
  // A point on the frame's far edge can come out a rounding step past 1 (x + width - x is not always
  // width): kept inside, or the backend refuses the whole image, at some screen sizes and not others.
  const float u = frame.width != 0.0f ? std::clamp((p.x - frame.x) / frame.width, 0.0f, 1.0f) : 0.0f;
  const float v = frame.height != 0.0f ? std::clamp((p.y - frame.y) / frame.height, 0.0f, 1.0f) : 0.0f;
  vertices.push_back({p, color, {u, v}});
  return static_cast<int>(vertices.size()) - 1;
}

void UiMesh::AddRect(const Rect& frame, const Rect& region, Color color) {
  if (region.Empty()) return;
  const int a = AddVertex(frame, {region.x, region.y}, color);
  const int b = AddVertex(frame, {region.xMax(), region.y}, color);
  const int c = AddVertex(frame, {region.xMax(), region.yMax()}, color);
  const int d = AddVertex(frame, {region.x, region.yMax()}, color);
  indices.insert(indices.end(), {a, b, c, a, c, d});
}

void UiMesh::AddRadial(const Rect& frame, float amount, int origin, bool clockwise, Color color) {
  if (amount <= 0.0f || frame.Empty()) return;
  if (amount >= 1.0f) {
    AddRect(frame, frame, color);
    return;
  }
  // Bottom, right, top, left on a y-down screen.
  static constexpr float kStart[] = {kPi / 2, 0.0f, -kPi / 2, kPi};
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sign = clockwise ? 1.0f : -1.0f;
  const float sweep = amount * kTurn;
  const Vec2 centre = frame.center();

  // Between two rays that meet the edge on the same side the pie's border is straight, so the corners
  // that fall inside the sweep are the only extra points needed.
  std::vector<float> steps{0.0f};
  for (float corner : CornerAngles(frame, centre)) {
    const float k = WrapTurn((corner - start) * sign);
    if (k > 0.0f && k < sweep) steps.push_back(k);
  }
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());

  const int hub = AddVertex(frame, centre, color);
  int previous = -1;
  for (float k : steps) {
    const Vec2 dir = Direction(start + k * sign);
    const int rim = AddVertex(frame, centre + dir * RayToRectEdge(frame, centre, dir), color);
    if (previous >= 0) indices.insert(indices.end(), {hub, previous, rim});
    previous = rim;
  }
}

void UiMesh::AddOutsideRect(const Rect& frame, const Rect& hole, Color color) {
  const Rect h = Rect::Intersection(frame, hole);
  if (h.Empty()) {
    AddRect(frame, frame, color);
    return;
  }
  AddRect(frame, {frame.x, frame.y, frame.width, h.y - frame.y}, color);
  AddRect(frame, {frame.x, h.yMax(), frame.width, frame.yMax() - h.yMax()}, color);
  AddRect(frame, {frame.x, h.y, h.x - frame.x, h.height}, color);
  AddRect(frame, {h.xMax(), h.y, frame.xMax() - h.xMax(), h.height}, color);
}

void UiMesh::AddOutsideEllipse(const Rect& frame, const Rect& hole, Color color) {
  const Vec2 centre = hole.center();
  if (hole.Empty() || Rect::Intersection(frame, hole).Empty()) {
    AddRect(frame, frame, color);
    return;
  }
  if (!frame.Contains(centre)) {
    // The fan below needs the hole's centre inside the image; an ellipse poking in from outside
    // leaves its bounding rectangle out instead.
    AddOutsideRect(frame, hole, color);
    return;
  }
  const float rx = hole.width * 0.5f, ry = hole.height * 0.5f;
  constexpr int kSegments = 64;
  std::vector<float> angles = CornerAngles(frame, centre);
  for (int i = 0; i < kSegments; ++i) angles.push_back(kTurn * static_cast<float>(i) / kSegments);
  std::sort(angles.begin(), angles.end());

  int firstInner = -1, firstOuter = -1, prevInner = -1, prevOuter = -1;
  for (float a : angles) {
    const Vec2 dir = Direction(a);
    const float outerT = RayToRectEdge(frame, centre, dir);
    const float ellipseT = 1.0f / std::sqrt((dir.x * dir.x) / (rx * rx) + (dir.y * dir.y) / (ry * ry));
    const int inner = AddVertex(frame, centre + dir * std::min(ellipseT, outerT), color);
    const int outer = AddVertex(frame, centre + dir * outerT, color);
    if (prevInner >= 0) indices.insert(indices.end(), {prevInner, prevOuter, outer, prevInner, outer, inner});
    if (firstInner < 0) {
      firstInner = inner;
      firstOuter = outer;
    }
    prevInner = inner;
    prevOuter = outer;
  }
  indices.insert(indices.end(), {prevInner, prevOuter, firstOuter, prevInner, firstOuter, firstInner});
}

void UiMesh::Draw(DrawTarget& target, const Sprite* texture) const {
  if (!empty()) target.DrawTriangles(texture, vertices, indices);
}
