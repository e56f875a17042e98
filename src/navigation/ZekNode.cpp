#include "navigation/ZekNode.h"

namespace {
int ThreeWay(float a, float b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

ZekNode::ZekNode(Vec3 position, int gridIndex, bool walkable_)
    : walkable(walkable_), position_(position), heapIndex(gridIndex) {}

int ZekNode::CompareTo(const ZekNode& other) const {
  int c = ThreeWay(FCost(), other.FCost());
  if (c == 0) c = ThreeWay(hCost, other.hCost);
  return -c;
}
