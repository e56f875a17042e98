#pragma once

class World;

// The 2D physics world (Box2D, gravity 0). Steps bodies, then dispatches the contacts it collected.
class Physics2D {
 public:
  explicit Physics2D(World& world) : world_(world) {}
  void Step(float deltaTime);

 private:
  World& world_;
};
