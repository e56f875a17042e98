#pragma once
#include <bit>
#include <cstdint>
#include <span>

#include "navigation/IHeapItem.h"
#include "platform/core/Math.h"

// One cell of the navigation grid. The grid owns its nodes; everything here points into that one list.
//
// gCost, hCost, parent and the heap index are scratch fields of the path search. They are shared by
// every search on the grid and never cleared between searches: the search re-initialises a node the
// first time it reaches it, so leftovers never decide anything.
//
// Nodes lie in the grid's plane, z = 0, and are kept small (48 bytes) so that a phone grid's nodes fit in
// a core's second-level cache while a search runs over them.
class ZekNode final {
 public:
  // The grid index doubles as the first heap index, so the index is a valid heap slot from the start.
  ZekNode(Vec3 position, int gridIndex, bool walkable);

  Vec3 Position() const { return Vec3(x_, y_, 0.0f); }  // world position of the cell's lower-left corner
  float FCost() const { return gCost + hCost; }

  // What the open heap orders by: FCost, then hCost, packed into one integer. Costs are never negative
  // (sums of distances), and the bit patterns of non-negative floats sort as their values do, so one
  // integer comparison gives the same order and the same ties as comparing the two costs in turn.
  using Key = std::uint64_t;
  Key HeapKey() const {
    return (static_cast<Key>(std::bit_cast<std::uint32_t>(FCost())) << 32) | std::bit_cast<std::uint32_t>(hCost);
  }

  int CompareTo(const ZekNode& other) const {
    const Key mine = HeapKey();
    const Key theirs = other.HeapKey();
    return (mine < theirs) - (theirs < mine);
  }
  int HeapIndex() const { return heapIndex; }
  void SetHeapIndex(int index) { heapIndex = index; }

  // Fields in the order a search touches them.
 private:
  float x_;
  float y_;
  int heapIndex;

 public:
  float gCost = 0.0f;  // cost of the best known path from the start, world units
  float hCost = 0.0f;  // straight-line estimate to the target, world units
  bool walkable = true;
  ZekNode* parent = nullptr;
  // The walkable nodes around this one, fixed when the grid is built (storage belongs to the grid).
  std::span<ZekNode* const> neighbours;
};

static_assert(IHeapItem<ZekNode>);
