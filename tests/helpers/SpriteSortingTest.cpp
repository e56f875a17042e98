/*
 * Checks that the sorting order is (5 - y) * 100, so lower objects are drawn in front, and that
 * the height used is the world's, with an optional offset added.
 */
#include <gtest/gtest.h>

#include "helpers/SpriteSorting.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Stands in for a skeleton's mesh: anything with a sorting order.
struct MeshStandIn {
  int sortingOrder = -1;
};

TEST(SpriteSortingTest, OrderFollowsTheWorldHeight) {
  struct Case {
    float y;
    int order;
  };
  // The result is cut toward zero, not rounded down: 4.999 gives 0.1 and so 0, while 5.011 gives
  // -1.1 and so -1.
  const Case cases[] = {
      {5.0f, 0}, {4.0f, 100}, {6.5f, -150}, {4.999f, 0}, {0.0f, 500}, {-5.0f, 1000}, {5.011f, -1},
  };
  World world;
  GameObject& object = world.CreateObject("tower");
  auto& sr = object.AddComponent<SpriteRenderer>();
  for (const auto& c : cases) {
    object.transform.SetPosition({1.5f, c.y, 0.0f});
    SpriteSorting::SetSpriteSortOrder(object.transform, sr);
    EXPECT_EQ(sr.sortingOrder, c.order) << "y = " << c.y;
  }
}

TEST(SpriteSortingTest, UsesTheWorldPositionUnderAScaledParent) {
  World world;
  GameObject& container = world.CreateObject("level");
  container.transform.localScale = {0.5f, 0.5f, 1.0f};
  GameObject& unit = world.CreateObject("unit", &container);
  unit.transform.localPosition = {0.0f, 4.0f, 0.0f};  // world y = 2
  MeshStandIn mesh;
  SpriteSorting::SetMeshSortOrder(unit.transform, mesh, 2000);
  // Half of 4 is a world height of 2, hence (5 - 2) * 100 = 300. The local height would have given
  // 100.
  EXPECT_EQ(mesh.sortingOrder, 300 + 2000);
  unit.transform.localPosition = {0.0f, 0.0f, 0.0f};
  SpriteSorting::SetMeshSortOrder(unit.transform, mesh, 2000);
  EXPECT_EQ(mesh.sortingOrder, 2500);
}

}  // namespace
