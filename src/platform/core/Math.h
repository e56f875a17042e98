/*
 * Plain float vectors and a colour, passed by value, with arithmetic that returns new values; only
 * += and -= change a Vec2 in place. Most of it is constexpr, while whatever needs a square root is
 * computed at run time.
 */
#pragma once
#include <cmath>

// Small value types shared by the engine and the game. World units are the engine's 2D units.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares components exactly, with no tolerance, so results reached by different roundings can
  // differ.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root; compare it with a squared distance, such as 25 for a radius of 5.
  constexpr float SqrLength() const { return x * x + y * y; }
  // (3, 4) has length 5 and gives (0.6, 0.8). A length of 1e-6 or less gives the zero vector
  // instead of dividing by almost nothing, so the result is not always of length 1.
  Vec2 Normalized() const {
    const float len = Length();
    return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // t is not clamped: from (0, 0) to (10, 0), 0.5 gives (5, 0) and 1.5 overshoots to (15, 0).
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vec2 can be passed where a Vec3 is expected; the way back is the explicit xy(),
  // which drops z.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: a 2D point is a 3D point at z = 0

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
