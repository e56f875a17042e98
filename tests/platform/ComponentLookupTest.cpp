#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"

namespace {

// Look-ups must answer exactly as a dynamic_cast over the components in order would: base classes
// match their derived components, a class that is only a second base matches too, and a component
// destroyed this frame no longer counts.
class Tagged {
 public:
  virtual ~Tagged() = default;
  int mark = 7;
};
class Walker : public Component {};
class Runner : public Walker {};
class TaggedRunner : public Runner, public Tagged {};

TEST(ComponentLookupTest, FindsByClassAndBaseClassInComponentOrder) {
  World world;
  GameObject& o = world.CreateObject("o");
  auto& circle = o.AddComponent<CircleCollider2D>();
  auto& box = o.AddComponent<BoxCollider2D>();
  auto& runner = o.AddComponent<Runner>();
  auto& tagged = o.AddComponent<TaggedRunner>();

  EXPECT_EQ(o.GetComponent<Collider2D>(), &circle);
  EXPECT_EQ(o.GetComponent<BoxCollider2D>(), &box);
  EXPECT_EQ(o.GetComponent<Walker>(), &runner);
  EXPECT_EQ(o.GetComponent<Component>(), &circle);
  EXPECT_EQ(o.GetComponents<Collider2D>(), (std::vector<Collider2D*>{&circle, &box}));
  EXPECT_EQ(o.GetComponents<Walker>(), (std::vector<Walker*>{&runner, &tagged}));
  ASSERT_NE(o.GetComponent<Tagged>(), nullptr);
  EXPECT_EQ(o.GetComponent<Tagged>(), static_cast<Tagged*>(&tagged));  // the cross cast moves the pointer
  EXPECT_EQ(o.GetComponent<Tagged>()->mark, 7);

  // The same class on another object answers from what the first look-ups learned.
  GameObject& other = world.CreateObject("other");
  EXPECT_EQ(other.GetComponent<Walker>(), nullptr);
  auto& box2 = other.AddComponent<BoxCollider2D>();
  EXPECT_EQ(other.GetComponent<Collider2D>(), &box2);
  EXPECT_EQ(other.GetComponent<CircleCollider2D>(), nullptr);
  EXPECT_EQ(box2.GetComponent<BoxCollider2D>(), &box2);
}

TEST(ComponentLookupTest, DestroyedComponentGivesWayAtOnce) {
  World world;
  GameObject& o = world.CreateObject("o");
  auto& first = o.AddComponent<Runner>();
  auto& second = o.AddComponent<Runner>();
  world.Destroy(&first);
  EXPECT_EQ(o.GetComponent<Walker>(), &second);
  EXPECT_EQ(o.GetComponents<Runner>(), (std::vector<Runner*>{&second}));
}

}  // namespace
