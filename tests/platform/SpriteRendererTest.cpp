/*
 * Checks which sprites are drawn and in what order, using a renderer that records them, and where
 * a sprite's corners land in the world. The order tests add sprites, step one frame and compare
 * the recorded names. The quad test needs no renderer: it asks the sprite renderer for its corners
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Sprites are shared by name, so every sprite in these tests uses this one image.
std::shared_ptr<const Sprite> Dot() {
  return Sprite::GetOrCreate("test_dot", [] { return Canvas(4, 4, Color::White()); });
}

class SpriteOrder : public ::testing::Test {
 protected:
  SpriteOrder() {
    renderer.recordDrawOrder = true;
    world.SetRenderer(&renderer);
  }

  SpriteRenderer& Add(const std::string& name, int order) {
    GameObject& o = world.CreateObject(name);
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = Dot();
    sr.sortingOrder = order;
    return sr;
  }

  // Each call runs a whole frame, so pending destruction and changed orders are taken in before
  // the names are read. A recorded entry may have lost its target, and "<gone>" stands in for it
  // so that it still shows up in the comparison.
  std::vector<std::string> Drawn() {
    world.Step(1.0f / 30.0f);
    std::vector<std::string> names;
    for (const auto& r : renderer.lastDrawOrder()) names.push_back(r ? r->gameObject().name : "<gone>");
    return names;
  }

  World world;
  NullRenderer renderer;
};

TEST_F(SpriteOrder, LowerOrdersFirstAndTiesKeepCreationOrder) {
  Add("front", 500);
  Add("back", -150);
  Add("tie1", 100);
  Add("tie2", 100);
  Add("tie3", 100);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"back", "tie1", "tie2", "tie3", "front"}));
}

TEST_F(SpriteOrder, OnlyVisibleEnabledActiveSpritesAreDrawn) {
  Add("shown", 0);
  // From here on each sprite misses one condition for being drawn, and all share order 0, so only
  // that condition can keep it out.
  Add("hidden", 0).visible = false;
  Add("disabled", 0).SetEnabled(false);
  Add("no sprite", 0).sprite = nullptr;
  SpriteRenderer& inactive = Add("inactive", 0);
  inactive.gameObject().SetActive(false);
  SpriteRenderer& destroyed = Add("destroyed", 0);
  world.Destroy(&destroyed.gameObject());
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown"}));

  inactive.gameObject().SetActive(true);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown", "inactive"}));
  // Six were added. The disabled and the destroyed one have left the list; being invisible or
  // having no image does not take a sprite off it.
  EXPECT_EQ(SpriteRenderer::Registered().size(), 4u) << "shown, hidden, no sprite and inactive";
}

TEST_F(SpriteOrder, ReorderingFollowsChangedOrders) {
  SpriteRenderer& a = Add("a", 0);
  Add("b", 10);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "b"}));
  // The order is a plain field with no call to announce the change, so the next frame has to
  // notice it.
  a.sortingOrder = 20;
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "a"}));
}

TEST(SpriteQuad, FollowsPivotScaleRotationAndFlip) {
  World world;
  auto sprite = Sprite::Add("test_quad", Canvas(200, 100), {0.5f, 0.0f}, 100.0f);  // 2 x 1 units
  GameObject& parent = world.CreateObject("parent");
  parent.transform.localScale = {0.5f, 0.5f, 1.0f};
  GameObject& child = world.CreateObject("child", &parent);
  child.transform.localPosition = {4, 2, 0};
  auto& sr = child.AddComponent<SpriteRenderer>();
  sr.sprite = sprite;

  // The parent's scale halves the child's position as well as its size: the pivot is at (2, 1) and
  // the quad is 1 x 0.5. Corner 0 is the bottom left, corner 2 the top right.
  auto q = sr.WorldQuad();
  EXPECT_NEAR(q.corners[0].x, 1.5f, 1e-5f);  // 2 - 0.5 (half of a half-scaled 2-unit width)
  EXPECT_NEAR(q.corners[0].y, 1.0f, 1e-5f);  // pivot at the bottom edge
  EXPECT_NEAR(q.corners[2].x, 2.5f, 1e-5f);
  EXPECT_NEAR(q.corners[2].y, 1.5f, 1e-5f);

  child.transform.localRotation = 90.0f;
  q = sr.WorldQuad();
  // A quarter turn counterclockwise takes the offset (0.5, 0.5) from the pivot to (-0.5, 0.5).
  EXPECT_NEAR(q.corners[2].x, 2.0f - 0.5f, 1e-5f);  // top-right corner swings to the left
  EXPECT_NEAR(q.corners[2].y, 1.0f + 0.5f, 1e-5f);

  child.transform.localRotation = 0.0f;
  sr.flipX = true;
  q = sr.WorldQuad();
  EXPECT_NEAR(q.corners[0].x, 2.5f, 1e-5f) << "flipping mirrors about the pivot";
  // Corner 0 has moved to the right edge but still takes the image's left edge, u = 0; that is
  // what mirrors the picture.
  EXPECT_EQ(q.uvs[0], (Vec2{0, 1}));
}

}  // namespace
