#include "navigation/ZekNode.h"

ZekNode::ZekNode(Vec3 position, int gridIndex, bool walkable_)
    : x_(position.x), y_(position.y), heapIndex(gridIndex), walkable(walkable_) {}
