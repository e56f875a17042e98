#pragma once
#include <span>

#include "platform/core/Math.h"

// One cell of the navigation grid (or one node of a hand-made graph): where it is, whether units may
// stand on it, and the walkable nodes around it. The grid owns its nodes; everything here points into
// that one list. The path search's fields for each node (costs, parent, heap slot) are kept by the
// graph's SearchGraph, record by record in the nodes' order.
class ZekNode final {
 public:
  ZekNode(Vec3 position, bool walkable);

  Vec3 Position() const { return Vec3(x_, y_, 0.0f); }  // world position of the cell's lower-left corner

 private:
  // Nodes lie in the grid's plane, z = 0.
  float x_;
  float y_;

 public:
  bool walkable = true;
  // The walkable nodes around this one, fixed when the grid is built (storage belongs to the grid).
  std::span<ZekNode* const> neighbours;
};
