#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Math.h"

class Collider2D;

// Shared by the physics code only (never included by game code).

// World units to simulation units and back: Box2D works best with objects of 0.1 to 10 of its units,
// and the game's soldiers are a fraction of a world unit.
constexpr float kSimUnitsPerWorldUnit = 10.0f;

inline float ToSim(float worldLength) { return worldLength * kSimUnitsPerWorldUnit; }
inline b2Vec2 ToSim(Vec2 world) { return {world.x * kSimUnitsPerWorldUnit, world.y * kSimUnitsPerWorldUnit}; }
inline float FromSim(float simLength) { return simLength / kSimUnitsPerWorldUnit; }
inline Vec2 FromSim(b2Vec2 sim) { return {sim.x / kSimUnitsPerWorldUnit, sim.y / kSimUnitsPerWorldUnit}; }

// Every fixture carries the collider it was built for.
inline Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// Collects every fixture whose box overlaps the queried box.
class FixturesInBox final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*> found;
};

inline bool ShapesOverlap(const b2Fixture& a, const b2Fixture& b) {
  return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(), b.GetBody()->GetTransform());
}
