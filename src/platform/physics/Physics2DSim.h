#pragma once
#include <box2d/box2d.h>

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
