#pragma once
#include "platform/core/Math.h"

// What a Canvas shape is filled with: one colour, or a linear or radial gradient between two colours.
// Gradient positions are in the canvas's pixel coordinates.
class Paint {
 public:
  static Paint Solid(Color color);
  // `from` has colour a, `to` colour b; beyond the ends the end colours hold.
  static Paint Linear(Vec2 from, Vec2 to, Color a, Color b);
  // `inner` at the centre, `outer` at `radius` and beyond.
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);

  Color At(Vec2 p) const;

 private:
  enum class Kind { Solid, Linear, Radial };
  Paint(Kind kind, Color a, Color b) : kind_(kind), a_(a), b_(b) {}

  Kind kind_;
  Color a_;
  Color b_;
  Vec2 p0_{};
  Vec2 p1_{};  // linear: end point; radial: (radius, 0)
};
