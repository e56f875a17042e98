/*
 * Builds small scenes of colliders, moves them by code or by velocity, and checks which contact
 * events and query results come out. Contact cases place objects, step the world and then compare
 * the exact list of events that each ContactLog recorded, so a missing, repeated or misordered
 * event fails. Query cases call Physics2D or the colliders directly, often with no step since the
 * last change. The table-driven contact cases build a new Scene for each row, so no contact
 * carries over from one row to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

// Writes every contact event it hears as "<event> <other object>".
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  Collision2D lastCollision;
  void OnTriggerEnter2D(Collider2D& other) override { events.push_back("trigger enter " + other.gameObject().name); }
  void OnTriggerExit2D(Collider2D& other) override { events.push_back("trigger exit " + other.gameObject().name); }
  // The collision is copied, so a case can still read its fields after the step that reported it.
  void OnCollisionEnter2D(const Collision2D& c) override {
    lastCollision = c;
    events.push_back("collision enter " + c.gameObject->name);
  }
  void OnCollisionExit2D(const Collision2D& c) override { events.push_back("collision exit " + c.gameObject->name); }
};

using Events = std::vector<std::string>;

// A world with helpers that build the few objects a case needs.
struct Scene {
  World world;

  GameObject& Object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    // The position is set after the object has its parent. A case that wants a local position
    // overwrites it afterwards.
    o.transform.SetPosition(at);
    return o;
  }
  // A soldier-sized moving circle: a dynamic body with a 0.05 radius.
  GameObject& Unit(const std::string& name, Vec2 at) {
    GameObject& o = Object(name, at);
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().radius = 0.05f;
    o.AddComponent<ContactLog>();
    return o;
  }
  // It has no rigidbody, so it stands still as a static collider, and its events depend on the
  // other object having a body.
  GameObject& TriggerArea(const std::string& name, Vec2 at, float radius) {
    GameObject& o = Object(name, at);
    auto& c = o.AddComponent<CircleCollider2D>();
    c.radius = radius;
    c.isTrigger = true;
    o.AddComponent<ContactLog>();
    return o;
  }
  // The object must carry a ContactLog, as those from Unit and TriggerArea do; the lookup result
  // is used without a null check.
  static const Events& Heard(GameObject& o) { return o.GetComponent<ContactLog>()->events; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }
};

// Inheriting from Scene lets the cases call its helpers directly, and googletest builds a new
// fixture, and so a new world, for each case.
struct PhysicsTest : ::testing::Test, Scene {};

TEST_F(PhysicsTest, TriggerEnterAndExitReachBothObjectsOnce) {
  GameObject& tower = TriggerArea("tower", {0, 0}, 0.3f);
  GameObject& unit = Unit("unit", {-1, 0});
  Frames(2);
  EXPECT_TRUE(Heard(tower).empty());
  // The radii add up to 0.35, so the unit is inside at -0.2 and still inside at 0.2. The second
  // move must therefore add no event, and only the move to 1.0 ends the touch.
  unit.transform.SetPosition(Vec2{-0.2f, 0});  // moved by code, as a walking unit is
  Frames(3);
  unit.transform.SetPosition(Vec2{0.2f, 0});
  Frames(3);
  unit.transform.SetPosition(Vec2{1.0f, 0});
  Frames(3);
  EXPECT_EQ(Heard(tower), (Events{"trigger enter unit", "trigger exit unit"}));
  EXPECT_EQ(Heard(unit), (Events{"trigger enter tower", "trigger exit tower"}));
}

TEST_F(PhysicsTest, CollisionEnterReachesBothUnitsOnceWithTheContact) {
  GameObject& friendly = Unit("friendly", {-0.3f, 0});
  GameObject& enemy = Unit("enemy", {0.3f, 0});
  friendly.GetComponent<Rigidbody2D>()->velocity = {1, 0};
  enemy.GetComponent<Rigidbody2D>()->velocity = {-1, 0};
  // The gap of 0.5 closes at 2 units per second, so they meet after 0.25 s, about frame 8. The
  // remaining frames would reveal a repeated enter.
  Frames(15);
  EXPECT_EQ(Heard(friendly), (Events{"collision enter enemy"}));
  EXPECT_EQ(Heard(enemy), (Events{"collision enter friendly"}));
  const Collision2D& c = friendly.GetComponent<ContactLog>()->lastCollision;
  // Seen from the listener, collider and rigidbody belong to the object it met, while
  // otherCollider is its own.
  EXPECT_EQ(c.collider, enemy.GetComponent<CircleCollider2D>());
  EXPECT_EQ(c.otherCollider, friendly.GetComponent<CircleCollider2D>());
  EXPECT_EQ(c.rigidbody, enemy.GetComponent<Rigidbody2D>());
  EXPECT_NEAR(c.point.x, 0.0f, 0.02f);
  EXPECT_NEAR(c.normal.x, -1.0f, 1e-3f);  // pushes the friendly unit back to the left
}

// Which pairs report contacts when neither body is dynamic.
TEST(PhysicsKinematicTest, AKinematicTriggerMeetsStandingColliders) {
  struct Case {
    const char* name;
    bool arrowIsTrigger;
    bool targetHasKinematicBody;
    Events expected;
  };
  const Case cases[] = {
      {"trigger on static", true, false, {"trigger enter target"}},
      {"trigger on kinematic", true, true, {"trigger enter target"}},
      {"solid on static", false, false, {}},  // a collision needs a dynamic body
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    GameObject& target = s.Object("target", {1, 0});
    if (c.targetHasKinematicBody) target.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    target.AddComponent<CircleCollider2D>().radius = 0.2f;
    target.AddComponent<ContactLog>();
    GameObject& arrow = s.Object("arrow", {0, 0});
    arrow.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& tip = arrow.AddComponent<CircleCollider2D>();
    tip.radius = 0.05f;
    tip.isTrigger = c.arrowIsTrigger;
    arrow.AddComponent<ContactLog>();
    // This step runs while the two are still apart. The move then leaves the centres 0.1 from each
    // other, well within the summed radii of 0.25.
    s.Frames(1);
    arrow.transform.SetPosition(Vec2{0.9f, 0});
    s.Frames(2);
    EXPECT_EQ(Scene::Heard(arrow), c.expected);
  }
}

// Turns its own collider off when it hears a collision begin, as a soldier does when it strikes.
class StrikeOnContact : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { GetComponent<CircleCollider2D>()->SetEnabled(false); }
};

TEST_F(PhysicsTest, BothSidesHearACollisionBeginEvenWhenTheFirstTurnsItsColliderOff) {
  GameObject& a = Unit("a", {-0.2f, 0});
  GameObject& b = Unit("b", {0.2f, 0});
  GameObject& c = Unit("c", {1.2f, 0});
  GameObject& d = Unit("d", {1.6f, 0});
  // Only b keeps its collider on, which makes a and b the one-sided pair and c and d the pair
  // where both strike.
  for (GameObject* striker : {&a, &c, &d}) striker->AddComponent<StrikeOnContact>();
  Frames(1);
  // Each pair ends up 0.08 apart while the radii add up to 0.1, so both contacts begin in the same
  // step.
  a.transform.SetPosition(Vec2{-0.04f, 0});
  b.transform.SetPosition(Vec2{0.04f, 0});
  c.transform.SetPosition(Vec2{1.36f, 0});
  d.transform.SetPosition(Vec2{1.44f, 0});
  Frames(3);
  EXPECT_EQ(Heard(a), (Events{"collision enter b"}));
  // b hears the begin of the contact both bodies made in the step, then its end, which a's handler caused.
  EXPECT_EQ(Heard(b), (Events{"collision enter a", "collision exit a"}));
  // Two strikers both hear the begin; each turned its own collider off, so neither hears an end.
  EXPECT_EQ(Heard(c), (Events{"collision enter d"}));
  EXPECT_EQ(Heard(d), (Events{"collision enter c"}));
}

TEST_F(PhysicsTest, ContactsOfOneStepArriveInCreationOrder) {
  GameObject& tower = TriggerArea("tower", {0, 0}, 0.3f);
  GameObject& second = Unit("second", {-1, 0});
  GameObject& first = Unit("first", {1, 0});
  Frames(1);
  // Created later, so heard later, whichever one the simulation lists first.
  second.transform.SetPosition(Vec2{0.1f, 0});
  // Both units are moved before a single step, so both enters belong to that step. Despite its
  // name, "first" was created last and must be heard last.
  first.transform.SetPosition(Vec2{-0.1f, 0});
  Frames(1);
  EXPECT_EQ(Heard(tower), (Events{"trigger enter second", "trigger enter first"}));
}

TEST_F(PhysicsTest, ADynamicBodyPushedByAnotherWritesItsPositionBack) {
  GameObject& pusher = Unit("pusher", {-0.5f, 0});
  GameObject& pushed = Unit("pushed", {0, 0});
  auto& body = *pusher.GetComponent<Rigidbody2D>();
  body.velocity = {1, 0};
  // Contact comes after about 0.4 s, once the gap of 0.4 is closed. If equal masses then shared
  // the speed at 0.5 each, the pushed unit would cover about 0.3 in the remaining 0.6 s, above the
  // 0.2 asked for.
  Frames(30);
  EXPECT_GT(pushed.transform.position().x, 0.2f);
  EXPECT_NEAR(pushed.transform.position().y, 0.0f, 1e-3f);
  EXPECT_GT(pushed.GetComponent<Rigidbody2D>()->velocity.x, 0.0f);
  // The pusher's own transform follows its simulated motion too.
  EXPECT_GT(pusher.transform.position().x, -0.3f);
}

TEST_F(PhysicsTest, RaycastFindsTheFirstHitWithinLengthAndLayers) {
  constexpr int kObstacleLayer = 8;
  TriggerArea("range", {1, 0}, 0.05f);
  GameObject& wall = Object("wall", {2, 0});
  wall.layer = kObstacleLayer;
  wall.AddComponent<BoxCollider2D>().size = {0.2f, 2.0f};
  struct Case {
    float length;
    int mask;
    const char* hit;  // nullptr: nothing
    float distance;
  };
  // The near edge of the range is at 1 - 0.05 = 0.95 and the near face of the wall at 2 - 0.1 =
  // 1.9. The mask has one bit per layer, so 1 << 8 looks past the range to the wall.
  const Case cases[] = {
      {10.0f, Physics2D::kAllLayers, "range", 0.95f},  // triggers count
      {Physics2D::kInfinity, 1 << kObstacleLayer, "wall", 1.9f},
      {1.5f, 1 << kObstacleLayer, nullptr, 0.0f},  // too short
      {0.9f, Physics2D::kAllLayers, nullptr, 0.0f},
      {10.0f, 1 << 3, nullptr, 0.0f},  // nothing on that layer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.mask));
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, c.length, c.mask);
    if (!c.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The ray runs from the origin along x, so the x of the hit point equals the distance.
    EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  }
  // A ray that starts inside a collider hits it at once.
  const RaycastHit2D inside = Physics2D::Raycast({2, 0}, {0, 1}, 5.0f);
  ASSERT_TRUE(inside);
  EXPECT_EQ(&inside.collider->gameObject(), &wall);
  EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(PhysicsTest, OverlapTestsWorkOnStaticCollidersWithoutAStep) {
  auto& zone = Object("zone", {0, 0}).AddComponent<BoxCollider2D>();
  zone.size = {1.0f, 1.0f};
  auto& boss = Object("boss", {0.7f, 0}).AddComponent<CircleCollider2D>();
  boss.radius = 0.25f;
  auto& rock = Object("rock", {0, 3}).AddComponent<PolygonCollider2D>();
  rock.points = {{-0.5f, 0}, {0.5f, 0}, {0, 0.5f}};
  // The boss reaches left to 0.7 - 0.25 = 0.45, inside the zone's edge at 0.5.
  EXPECT_TRUE(zone.IsTouching(boss));
  EXPECT_TRUE(boss.IsTouching(zone));
  EXPECT_FALSE(zone.IsTouching(rock));
  rock.transform().SetPosition(Vec2{0, 0.45f});  // moved by code, no step in between
  // The rock's flat base is now at y = 0.45, just under the zone's top at 0.5. The test must read
  // the current transform, because no step has carried the move over.
  EXPECT_TRUE(zone.IsTouching(rock));
  rock.gameObject().layer = 4;
  // The result leaves out the zone itself, and the vectors are compared in order, so the boss has
  // to come before the rock.
  EXPECT_EQ(Physics2D::OverlapCollider(zone), (std::vector<Collider2D*>{&boss, &rock}));
  EXPECT_EQ(Physics2D::OverlapCollider(zone, 1 << 4), (std::vector<Collider2D*>{&rock}));
  // At this radius the boss reaches only to 0.55 and misses the zone. The radius is then restored,
  // so that the last check can fail to touch only because the collider is disabled.
  boss.radius = 0.15f;
  EXPECT_FALSE(zone.IsTouching(boss));
  boss.radius = 0.25f;
  boss.SetEnabled(false);
  EXPECT_FALSE(zone.IsTouching(boss));
}

TEST_F(PhysicsTest, SizesAndPositionsAreInWorldUnitsUnderAScaledParent) {
  // A 0.05 circle seen at 1 world unit: the simulation's own unit never shows.
  auto& unit = Object("unit", {1, 0}).AddComponent<CircleCollider2D>();
  unit.radius = 0.05f;
  EXPECT_TRUE(unit.OverlapPoint({1.049f, 0}));
  EXPECT_FALSE(unit.OverlapPoint({1.051f, 0}));
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 0.95f, 1e-4f);

  // The level container's scale shrinks its children's colliders, offsets included.
  GameObject& level = Object("level", {0, 5});
  level.transform.localScale = {0.7f, 0.7f, 1.0f};
  GameObject& tower = Object("tower", {}, &level);
  tower.transform.localPosition = {2, 0, 0};  // world (1.4, 5)
  auto& range = tower.AddComponent<CircleCollider2D>();
  range.radius = 1.0f;
  range.offset = {0, 1};  // world centre (1.4, 5.7), radius 0.7
  EXPECT_TRUE(range.OverlapPoint({1.4f, 5.7f + 0.69f}));
  EXPECT_FALSE(range.OverlapPoint({1.4f, 5.7f + 0.71f}));
  // Only the parent changes, after the collider has already been queried, so a shape kept from the
  // earlier scale would give wrong answers here.
  level.transform.localScale = {0.5f, 0.5f, 1.0f};  // world centre (1, 5.5), radius 0.5
  EXPECT_TRUE(range.OverlapPoint({1.0f, 5.5f + 0.49f}));
  EXPECT_FALSE(range.OverlapPoint({1.0f, 5.5f + 0.51f}));
}

TEST_F(PhysicsTest, AnUnusablePolygonIsReportedOnceAndIgnored) {
  Log::SetEcho(false);
  // Lines logged earlier are dropped, so the count below covers this case alone.
  Log::ClearLines();
  auto& flat = Object("flat", {0, 0}).AddComponent<PolygonCollider2D>();
  // The three points lie on one line and enclose no area.
  flat.points = {{0, 0}, {1, 0}, {2, 0}};
  Frames(3);
  EXPECT_FALSE(flat.OverlapPoint({1, 0}));
  // Three steps and a query have all met the bad polygon, yet there must be one line, not one per
  // use.
  EXPECT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines().at(0).text.find("'flat'"), std::string::npos);
  // Giving it usable points brings the collider back without a step or a new component.
  flat.points = {{0, 0}, {1, 0}, {1, 1}};
  EXPECT_TRUE(flat.OverlapPoint({0.9f, 0.1f}));
  // The echo setting belongs to Log and not to this world, so it is turned back on for the cases
  // that follow.
  Log::SetEcho(true);
}

// Each way of taking a collider out ends its touch at once, and only the other side hears the exit.
TEST(PhysicsTakeOutTest, EndsTheTouchAndTellsTheOtherSide) {
  struct Case {
    const char* name;
    void (*takeOut)(World&, GameObject&);
  };
  const Case cases[] = {
      {"disable", [](World&, GameObject& u) { u.GetComponent<CircleCollider2D>()->SetEnabled(false); }},
      {"deactivate", [](World&, GameObject& u) { u.SetActive(false); }},
      {"destroy", [](World& w, GameObject& u) { w.Destroy(&u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    GameObject& tower = s.TriggerArea("tower", {0, 0}, 0.3f);
    // The Ref turns null when the object is destroyed, whereas a plain reference would dangle
    // after the "destroy" row.
    Ref<GameObject> unit = &s.Unit("unit", {0, 0});
    // The unit is created on top of the tower, so this one step is enough to begin the touch that
    // takeOut then ends.
    s.Frames(1);
    c.takeOut(s.world, *unit);
    s.Frames(3);
    EXPECT_EQ(Scene::Heard(tower), (Events{"trigger enter unit", "trigger exit unit"}));
    if (unit) {
      EXPECT_EQ(Scene::Heard(*unit), (Events{"trigger enter tower"}));
    }
  }
}

}  // namespace
