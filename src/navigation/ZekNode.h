#pragma once
#include <span>

#include "navigation/IHeapItem.h"
#include "platform/core/Math.h"

// One cell of the navigation grid. The grid owns its nodes; everything here points into that one list.
//
// gCost, hCost, parent and the heap index are scratch fields of the path search. They are shared by
// every search on the grid and never cleared between searches: the search re-initialises a node the
// first time it reaches it, so leftovers never decide anything.
class ZekNode final : public IHeapItem<ZekNode> {
 public:
  // The grid index doubles as the first heap index, so the index is a valid heap slot from the start.
  ZekNode(Vec3 position, int gridIndex, bool walkable);

  Vec3 Position() const { return position_; }  // world position of the cell's lower-left corner
  float FCost() const { return gCost + hCost; }

  // Positive when this node leaves the open heap first: lower FCost, then lower hCost (nearer the target).
  int CompareTo(const ZekNode& other) const override;
  int HeapIndex() const override { return heapIndex; }
  void SetHeapIndex(int index) override { heapIndex = index; }

  float gCost = 0.0f;  // cost of the best known path from the start, world units
  float hCost = 0.0f;  // straight-line estimate to the target, world units
  ZekNode* parent = nullptr;
  // The walkable nodes around this one, fixed when the grid is built (storage belongs to the grid).
  std::span<ZekNode* const> neighbours;
  bool walkable = true;

 private:
  Vec3 position_;
  int heapIndex;
};
