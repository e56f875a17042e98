#pragma once
#include "platform/core/Transform.h"

class SpriteRenderer;

// Drawing order from height: objects lower on the screen draw in front of higher ones, 100 order
// steps per world unit, with y = 5 at order 0.
class SpriteSorting {
 public:
  // (y - 5) * -100 in single precision from the world position's y, truncated toward zero.
  static int SortOrderFromHeight(float worldY);

  static void SetSpriteSortOrder(const Transform& t, SpriteRenderer& sr);
  // For any renderer with a `sortingOrder` (a unit's skeleton mesh): the height order plus offset.
  template <class MeshRenderer>
  static void SetMeshSortOrder(const Transform& t, MeshRenderer& mr, int offset) {
    mr.sortingOrder = SortOrderFromHeight(t.position().y) + offset;
  }
};
