/*
 * Builds a node from a position's x and y, dropping z.
 */
#include "navigation/ZekNode.h"

ZekNode::ZekNode(Vec3 position, bool walkable_) : x_(position.x), y_(position.y), walkable(walkable_) {}
