#pragma once

class World;

// The first touch or the mouse, reported to the collider under the pointer.
class PointerInput {
 public:
  explicit PointerInput(World& world) : world_(world) {}
  void Dispatch();

 private:
  World& world_;
};
