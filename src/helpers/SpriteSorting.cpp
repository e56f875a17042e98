/*
 * Turns a world height into an integer sorting order and writes it to a sprite's renderer.
 */
#include "helpers/SpriteSorting.h"

#include "platform/render/SpriteRenderer.h"

// For example, y = 3 gives 200 and y = 6 gives -100.
int SpriteSorting::SortOrderFromHeight(float worldY) { return static_cast<int>((worldY - 5.0f) * -100.0f); }

void SpriteSorting::SetSpriteSortOrder(const Transform& t, SpriteRenderer& sr) {
  sr.sortingOrder = SortOrderFromHeight(t.position().y);
}
