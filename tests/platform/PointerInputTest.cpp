/*
 * Feeds mouse and touch states to a world's PointerInput, steps the world, and checks which
 * objects received which pointer events. SetMouse and SetTouch only hand over the state; the
 * events and the Input values are checked after the next Step. Each target carries a PointerLog,
 * whose entries also name the object the press began on, so order and press ownership are compared
 * together. Positions are written in world units and converted by ScreenOf, which must agree with
 * the fixture's camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/PointerInput.h"
#include "platform/input/ScreenHitTester.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;
using Events = std::vector<std::string>;

// Every pointer event as "<event> press=<object the press began on>".
class PointerLog : public Component {
 public:
  Events events;
  PointerEventData last;
  void OnPointerEnter(const PointerEventData& d) override { Note("enter", d); }
  void OnPointerExit(const PointerEventData& d) override { Note("exit", d); }
  void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(const PointerEventData& d) override { Note("up", d); }

 private:
  void Note(const std::string& what, const PointerEventData& d) {
    // The whole event is kept as well, for cases that check positions or the pointer id.
    last = d;
    events.push_back(what + " press=" + (d.pointerPress ? d.pointerPress->name : "none"));
  }
};

// A 1080 x 1920 screen over a camera of half-height 5 at the origin: 192 pixels per world unit.
Vec2 ScreenOf(Vec2 world) { return {540.0f + 192.0f * world.x, 960.0f - 192.0f * world.y}; }

struct PointerTest : ::testing::Test {
  World world;
  // Members are initialised in the order they are declared: world must come first, since the
  // reference and both Target calls use it.
  PointerInput& pointer = world.pointer();
  GameObject& tower = Target("tower", {-1, 0}, false);
  GameObject& boss = Target("boss", {1, 0}, true);  // a trigger takes pointer events too

  PointerTest() {
    auto& camera = world.CreateObject("Main Camera").AddComponent<Camera>();
    // The camera sits at z = -10 looking towards the objects, so a smaller z on a target means
    // nearer to the camera.
    camera.transform().localPosition = {0, 0, -10};
    camera.orthographicSize = 5.0f;
  }
  GameObject& Target(const std::string& name, Vec2 at, bool trigger, float z = 0.0f) {
    GameObject& o = world.CreateObject(name);
    o.transform.localPosition = {at.x, at.y, z};
    auto& c = o.AddComponent<CircleCollider2D>();
    c.radius = 0.3f;
    c.isTrigger = trigger;
    o.AddComponent<PointerLog>();
    return o;
  }
  static const Events& Heard(GameObject& o) { return o.GetComponent<PointerLog>()->events; }
  // Sets the left button and the position, then runs one frame, so each call is one observable
  // pointer state. The right button stays up.
  void Mouse(Vec2 worldPoint, bool down) {
    pointer.SetMouse(ScreenOf(worldPoint), down, false);
    world.Step(kStep);
  }
};

TEST_F(PointerTest, ReleaseGoesToThePressedColliderWhereverThePointerIs) {
  // Hovering before the press makes the enter event carry no pressed object.
  Mouse({-1, 0}, false);
  Mouse({-1, 0.1f}, true);
  Mouse({0, 0}, true);  // dragged off the tower onto open ground
  Mouse({1, 0}, true);
  Mouse({1, 0}, false);  // released over the boss
  // The tower gets the up event although the pointer has left it, and the boss, which lies under
  // the release, gets only an enter.
  EXPECT_EQ(Heard(tower), (Events{"enter press=none", "down press=tower", "exit press=tower", "up press=tower"}));
  EXPECT_EQ(Heard(boss), (Events{"enter press=tower"}));
  const PointerEventData& up = tower.GetComponent<PointerLog>()->last;
  // The last event is the up: position is where the button was released, while pressPosition still
  // holds where it went down.
  EXPECT_EQ(up.position, ScreenOf({1, 0}));
  EXPECT_EQ(up.pressPosition, ScreenOf({-1, 0.1f}));
  EXPECT_NEAR(up.worldPosition.x, 1.0f, 1e-4f);
  EXPECT_EQ(up.pointerId, PointerEventData::kMouseLeft);
}

TEST_F(PointerTest, AFingerEntersOnTouchAndLeavesOnLift) {
  // Down and up between two frames: a quick tap is still a whole tap.
  pointer.SetTouch(0, ScreenOf({-1, 0}), true);
  // Both changes arrive before one Step, so the press must not be overwritten by the lift.
  pointer.SetTouch(0, ScreenOf({-1, 0}), false);
  world.Step(kStep);
  // Lifting ends the press before the finger leaves, so the exit names no object. In the drag
  // below the finger leaves while still pressed, so there the exit comes before the up and names
  // the boss.
  EXPECT_EQ(Heard(tower), (Events{"enter press=none", "down press=tower", "up press=tower", "exit press=none"}));
  EXPECT_EQ(tower.GetComponent<PointerLog>()->last.pointerId, 0);

  pointer.SetTouch(0, ScreenOf({1, 0}), true);
  world.Step(kStep);
  pointer.SetTouch(0, ScreenOf({3, 3}), true);
  world.Step(kStep);
  pointer.SetTouch(0, ScreenOf({3, 3}), false);
  world.Step(kStep);
  EXPECT_EQ(Heard(boss), (Events{"enter press=none", "down press=boss", "exit press=boss", "up press=boss"}));
}

TEST_F(PointerTest, TheColliderNearestTheCameraWins) {
  struct Case {
    float laterZ;  // depth of a second collider, made after the tower, over the same spot
    bool laterWins;
  };
  // With the tower at depth 0, a collider at -1 is nearer and wins, one at 1 is behind and loses,
  // and at equal depth the one made later wins.
  const Case cases[] = {{-1.0f, true}, {0.0f, true}, {1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.laterZ);
    GameObject& later = Target("later", {-1, 0}, true, c.laterZ);
    Mouse({-1, 0}, true);
    Mouse({-1, 0}, false);
    EXPECT_EQ(pointer.hovered(), c.laterWins ? &later : &tower);
    EXPECT_EQ(pointer.HitTest(ScreenOf({-1, 0})), pointer.hovered()) << "the controllers' hit test agrees";
    EXPECT_EQ(Heard(later).size(), c.laterWins ? 3u : 0u);  // enter, down, up
    later.SetActive(false);  // out of the way: the next case starts from the tower alone
    // This frame moves the hover back to the tower, now that the later target is inactive.
    Mouse({-1, 0}, false);
    tower.GetComponent<PointerLog>()->events.clear();
  }
}

TEST_F(PointerTest, CollidersOutsideTheLayerMaskAreSeenThrough) {
  GameObject& range = Target("range", {-1, 0}, true, -1.0f);  // over the tower and nearer the camera
  range.layer = 5;
  // Each bit admits one layer, so this mask keeps every layer except 5.
  pointer.layerMask = ~(1 << 5);
  Mouse({-1, 0}, true);
  Mouse({-1, 0}, false);
  EXPECT_EQ(pointer.hovered(), &tower);
  EXPECT_EQ(pointer.HitTest(ScreenOf({-1, 0})), &tower);
  EXPECT_TRUE(Heard(range).empty());
}

TEST_F(PointerTest, OnlyEnabledCollidersOfActiveObjectsTakeThePointer) {
  tower.GetComponent<CircleCollider2D>()->SetEnabled(false);
  boss.SetActive(false);
  Mouse({-1, 0}, true);
  // One press over the tower and one release over the boss test both kinds of unavailable target
  // in a single gesture.
  Mouse({1, 0}, false);
  EXPECT_TRUE(Heard(tower).empty());
  EXPECT_TRUE(Heard(boss).empty());
  EXPECT_EQ(pointer.hovered(), nullptr);
}

// A button over the tower's lower half, as the UI would report it.
class OneButtonUi : public ScreenHitTester {
 public:
  explicit OneButtonUi(GameObject& button) : button_(button) {}
  // Screen y grows downwards, so a larger y is lower on the screen. The button covers everything
  // below the world's y = 0, at any x.
  GameObject* HitTest(Vec2 screen) override { return screen.y > ScreenOf({0, 0}).y ? &button_ : nullptr; }

 private:
  GameObject& button_;
};

TEST_F(PointerTest, ScreenElementsTakeThePointerBeforeTheWorld) {
  GameObject& button = world.CreateObject("button");
  button.AddComponent<PointerLog>();
  OneButtonUi ui(button);
  pointer.SetScreenHitTester(&ui);
  Mouse({-1, 0.1f}, false);  // above the button: the tower
  // World y = -0.1 maps to 960 + 19.2 = 979.2, past the button's edge at 960, while 0.1 maps to
  // 940.8 and stays above it.
  Mouse({-1, -0.1f}, true);  // on the button, still over the tower's collider
  Mouse({-1, -0.1f}, false);
  EXPECT_EQ(Heard(tower), (Events{"enter press=none", "exit press=none"}));
  EXPECT_EQ(Heard(button), (Events{"enter press=none", "down press=button", "up press=button"}));
  EXPECT_EQ(pointer.HitTest(ScreenOf({-1, -0.1f})), &button);
  EXPECT_EQ(pointer.HitTest(ScreenOf({-1, 0.1f})), &tower);
  EXPECT_EQ(pointer.HitTest(ScreenOf({0, 2})), nullptr) << "open ground above the button";
  // The tester is a local that dies before the fixture's world does, so the pointer must let go of
  // it first.
  pointer.SetScreenHitTester(nullptr);
}

TEST_F(PointerTest, InputReportsTheFirstTouchTheSecondTouchAndTheMouse) {
  pointer.SetMouse({10, 20}, false, true);
  pointer.SetTouch(0, {100, 200}, true);
  pointer.SetTouch(1, {300, 400}, true);
  world.Step(kStep);
  // While a finger is down, the first touch is the pointer and not the mouse, though the mouse
  // buttons can still be read.
  EXPECT_EQ(Input::pointerPosition(), (Vec2{100, 200}));
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerPressed());
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));

  pointer.SetTouch(0, {100, 200}, false);
  pointer.SetTouch(1, {310, 400}, true);
  world.Step(kStep);
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerReleased());
  // A lifted finger stays listed for the frame of its lift, with phase Ended, and is dropped on
  // the next step.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  // The right button is still held, but GetMouseButtonDown is true only in the frame it went down.
  EXPECT_FALSE(Input::GetMouseButtonDown(1));

  world.Step(kStep);  // the first finger is gone, the mouse is the pointer again
  // The second finger is still down, yet it does not take over as the pointer.
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::pointerPosition(), (Vec2{10, 20}));
}

}  // namespace
