/*
 * Turns a position into a colour: At reduces it to a fraction t, clamped to 0..1, and blends the
 * two stored colours by it.
 */
#include "platform/render/Paint.h"

#include <algorithm>

namespace {
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Paint Paint::Solid(Color color) { return Paint(Kind::Solid, color, color); }

Paint Paint::Linear(Vec2 from, Vec2 to, Color a, Color b) {
  Paint p(Kind::Linear, a, b);
  p.p0_ = from;
  p.p1_ = to;
  return p;
}

Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
  Paint p(Kind::Radial, inner, outer);
  p.p0_ = centre;
  p.p1_ = {radius, 0.0f};
  return p;
}

Color Paint::At(Vec2 p) const {
  switch (kind_) {
    case Kind::Solid:
      return a_;
    case Kind::Linear: {
      const Vec2 d = p1_ - p0_;
      const float len2 = d.SqrLength();
      // Projects p onto the gradient line: from (0, 0) to (10, 0), p = (2.5, 7) gives 25 / 100 =
      // 0.25. Coinciding ends give colour a.
      const float t = len2 > 0.0f ? Vec2::Dot(p - p0_, d) / len2 : 0.0f;
      return Mix(a_, b_, std::clamp(t, 0.0f, 1.0f));
    }
    case Kind::Radial: {
      const float radius = p1_.x;
      // A radius of zero or less gives the outer colour everywhere.
      const float t = radius > 0.0f ? Vec2::Distance(p, p0_) / radius : 1.0f;
      return Mix(a_, b_, std::clamp(t, 0.0f, 1.0f));
    }
  }
  return a_;
}
