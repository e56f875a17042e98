/*
 * Checks the two gestures that send half of a tower's units: holding a tower with one finger while
 * tapping a target with a second, and dragging with the right mouse button. The fixture plays a
 * battle with four towers and counts the half-send and full-send events. Gestures go through the
 * fixture's pointer calls, one frame each, or straight to PointerInput when several changes must
 * fall between two frames. SendsHalfTo and SentNothing then judge the outcome. Where a case needs
 * a fresh battle, the loop calls TearDown and SetUp itself, so towers and screen positions have to
 * be looked up after that.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gameplay/GameplayManager.h"
#include "gameplay/InputBattleFixture.h"
#include "gameplay/Tower.h"
#include "platform/core/Screen.h"
#include "platform/input/PointerInput.h"
#include "platform/input/ScreenHitTester.h"

namespace {

using Side = LevelFile::Side;

// Tower 0 is the player's, 1 the enemy's (not attacking), 2 another friendly tower, 3 neutral.
class HalfDeployControllerTest : public InputBattleFixture {
 protected:
  void SetUp() override {
    InputBattleFixture::SetUp();
    Play({Entry(Side::Friendly, 0.0f, -4.6f, 20), Entry(Side::Enemy, 0.0f, 4.6f, 20),
          Entry(Side::Friendly, 3.0f, -1.0f, 4), Entry(Side::Neutral, -3.0f, 0.0f, 5)});
    // A SetUp called by hand reuses the same fixture object, so without this reset the sends of
    // the previous case would still be counted.
    halfSends = allSends = 0;
    halfToken_ = Tower::_deployHalfUnits.Subscribe([this] { ++halfSends; });
    allToken_ = Tower::_deployAllUnits.Subscribe([this] { ++allSends; });
  }
  void TearDown() override {
    // The events are static members of Tower and outlive the world. If the old callbacks stayed
    // subscribed, every rebuilt battle would add another pair on the same counters, and a single
    // half send in the second case would count as two.
    Tower::_deployHalfUnits.Unsubscribe(halfToken_);
    Tower::_deployAllUnits.Unsubscribe(allToken_);
    InputBattleFixture::TearDown();
  }

  Tower& source() const { return TowerAt(0); }
  Vec2 ground() const { return ScreenOf(Vec2{2.0f, 0.0f}); }
  // Exactly one half event is required, so a gesture that sends twice fails too. A half send also
  // leaves no tower connection for the source, unlike the full drag in PointerControllerTest,
  // which is recognised by that connection.
  bool SendsHalfTo(const Tower& target) const {
    return halfSends == 1 && allSends == 0 && source().deployingUnits && source().target.get() == &target.gameObject() &&
           !gm().TowerConnectionExists(source().id);
  }
  // Not the opposite of SendsHalfTo: a full send, or a half send to the wrong target, makes both
  // false.
  bool SentNothing() const { return halfSends == 0 && allSends == 0 && !source().deployingUnits; }

  int halfSends = 0;
  int allSends = 0;

 private:
  Event::Token halfToken_ = 0, allToken_ = 0;
};

TEST_F(HalfDeployControllerTest, SecondFingerTapOnATowerSendsHalfWhicheverFingerLiftsFirst) {
  struct Case {
    const char* name;
    int target;
    bool firstFingerLiftsFirst;
  };
  const Case cases[] = {
      {"enemy tower, second finger lifts first", 1, false},
      {"enemy tower, first finger lifts first", 1, true},
      {"own other tower", 2, false},
      {"neutral tower", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const int fieldBefore = FieldUnits(true);
    // The table stores an index because a reference taken before SetUp would point into the
    // previous battle.
    Tower& target = TowerAt(c.target);
    Finger(0, ScreenOf(source()), true);
    ASSERT_EQ(gm().SelectedTower.get(), &source().gameObject());
    Frames(3);
    Finger(1, ScreenOf(target), true);
    Seconds(0.4f);  // longer than a hold: the wheel must not open while the second finger aims
    EXPECT_FALSE(source().upgradeWheelOpen);
    // Both orders must end in the same single half send, so the checks wait until both fingers are
    // up.
    if (c.firstFingerLiftsFirst) {
      Finger(0, ScreenOf(source()), false);
      Finger(1, ScreenOf(target), false);
    } else {
      Finger(1, ScreenOf(target), false);
      Finger(0, ScreenOf(source()), false);
    }
    EXPECT_TRUE(SendsHalfTo(target));
    EXPECT_FALSE(source().isSelected);
    EXPECT_FALSE(source().SelectionCircle->activeSelf());
    EXPECT_FALSE(gm().arrowActive);
    // A plain tap on a tower stops its deployment, so the first finger's release must not pass for
    // one. After 30 more frames the source must still be sending and have units on the field.
    Seconds(1.0f);
    EXPECT_TRUE(source().deployingUnits) << "the first finger's release stopped the send";
    EXPECT_GT(FieldUnits(true), fieldBefore);
  }
}

TEST_F(HalfDeployControllerTest, SecondFingerThatMissesOrSlidesSendsNothing) {
  struct Case {
    const char* name;
    std::function<Vec2()> down, up;
  };
  // Positions are lambdas because each case rebuilds the world: they run inside the loop, against
  // the towers and camera of the current battle.
  const Case cases[] = {
      {"open ground", [this] { return ground(); }, [this] { return ground(); }},
      {"the held tower itself", [this] { return ScreenOf(source()); }, [this] { return ScreenOf(source()); }},
      {"slid off the target", [this] { return ScreenOf(TowerAt(1)); }, [this] { return ground(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Finger(0, ScreenOf(source()), true);
    Finger(1, c.down(), true);
    // The finger moves while still down and lifts a frame later at the same place, so a slide is
    // seen as a move before the release. In the first two cases both positions are equal and this
    // is only one more frame of holding.
    Finger(1, c.up(), true);
    Finger(1, c.up(), false);
    Finger(0, ScreenOf(source()), false);
    // These 15 frames give a late send time to show up in the counters.
    Seconds(0.5f);
    EXPECT_TRUE(SentNothing());
    EXPECT_FALSE(source().isSelected);
  }
}

// A screen element over the target takes the finger, as it would take the first one.
class CoverUpperHalf : public ScreenHitTester {
 public:
  explicit CoverUpperHalf(GameObject& element) : element_(element) {}
  // Screen y grows downwards: with a height of 1920, points with y below 960 hit the element. The
  // player's tower is in the lower half, so presses on it get nullptr here and still reach the
  // tower.
  GameObject* HitTest(Vec2 screen) override { return screen.y < static_cast<float>(Screen::height) / 2 ? &element_ : nullptr; }

 private:
  GameObject& element_;
};

TEST_F(HalfDeployControllerTest, ScreenElementsOverTheTargetTakeTheSecondFinger) {
  CoverUpperHalf cover(world->CreateObject("cover"));
  // The pointer keeps the address of a local object, while the world lives on until TearDown, so
  // the tester has to be taken off again before the test body ends.
  world->pointer().SetScreenHitTester(&cover);
  Finger(0, ScreenOf(source()), true);
  Finger(1, ScreenOf(TowerAt(1)), true);  // the enemy tower, in the upper half
  Finger(1, ScreenOf(TowerAt(1)), false);
  Finger(0, ScreenOf(source()), false);
  world->pointer().SetScreenHitTester(nullptr);
  Seconds(0.5f);
  EXPECT_TRUE(SentNothing());

  RightButton(ScreenOf(source()), true);
  RightButton(ground(), true);
  // The cover goes up in mid-drag, after the press and the move over open ground. This time it is
  // the target under the release that is covered, not the start of the gesture.
  world->pointer().SetScreenHitTester(&cover);
  RightButton(ScreenOf(TowerAt(1)), true);
  RightButton(ScreenOf(TowerAt(1)), false);
  world->pointer().SetScreenHitTester(nullptr);
  EXPECT_TRUE(SentNothing());
}

TEST_F(HalfDeployControllerTest, SecondFingerWithoutAHeldTowerDoesNothing) {
  // Finger 0 never touches the screen, so the tap has a target but no source tower.
  Finger(1, ScreenOf(TowerAt(1)), true);
  Finger(1, ScreenOf(TowerAt(1)), false);
  Seconds(0.5f);
  EXPECT_TRUE(SentNothing());
}

TEST_F(HalfDeployControllerTest, RightButtonDragSendsHalfWithTheArrowShown) {
  const Tower& target = TowerAt(1);
  RightButton(ScreenOf(source()), true);
  EXPECT_FALSE(gm().arrowActive) << "the arrow waits until the pointer leaves the tower";
  // Each call runs one frame, so the drag can be checked at every stage: a source without a target
  // over open ground, then both once the pointer is over the enemy tower.
  RightButton(ground(), true);
  EXPECT_TRUE(gm().arrowActive);
  EXPECT_TRUE(gm().TowerArrow->activeSelf());
  EXPECT_EQ(gm().CurrentDrag().source, &source());
  EXPECT_EQ(gm().CurrentDrag().target, nullptr);
  RightButton(ScreenOf(target), true);
  EXPECT_EQ(gm().CurrentDrag().target, &target.gameObject());
  RightButton(ScreenOf(target), false);
  EXPECT_FALSE(gm().arrowActive);
  EXPECT_TRUE(SendsHalfTo(target));
}

// A half send is a selection and a target: the source's selection switch allows it, whatever its
// drag switch says (the second tutorial allows selecting before dragging).
TEST_F(HalfDeployControllerTest, RightButtonDragFollowsTheSourcesSelectionSwitchNotItsDragSwitch) {
  struct Case {
    bool selectable, dragable, sends;
  } cases[] = {{true, false, true}, {false, true, false}, {true, true, true}};
  const Tower& target = TowerAt(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "selectable " << c.selectable << ", dragable " << c.dragable);
    // This loop keeps one battle, which is why the target can be looked up once outside it. The
    // previous case's send has to be stopped and the counters cleared, or SentNothing would fail
    // in the second case because of the first.
    source().StopDeployingUnits();
    Frames(2);
    halfSends = allSends = 0;
    source().isSelectable = c.selectable;
    source().isDragable = c.dragable;
    RightButton(ScreenOf(source()), true);
    RightButton(ground(), true);
    RightButton(ScreenOf(target), true);
    RightButton(ScreenOf(target), false);
    // The ternary picks which predicate must hold. Expecting SendsHalfTo to be false would be
    // weaker, since a full send would satisfy that as well.
    EXPECT_EQ(c.sends ? SendsHalfTo(target) : SentNothing(), true);
  }
}

TEST_F(HalfDeployControllerTest, RightButtonDragThatEndsOffATargetOrIsInterruptedSendsNothing) {
  struct Case {
    const char* name;
    std::function<void()> gesture;
  };
  // The fixture remembers which buttons are down, and TearDown does not clear that, so each
  // gesture has to end with both buttons up or the next case would start with one held.
  const Case cases[] = {
      {"released over open ground", [this] {
         RightButton(ScreenOf(source()), true);
         RightButton(ground(), true);
         RightButton(ground(), false);
       }},
      {"released back on the tower it started from", [this] {
         RightButton(ScreenOf(source()), true);
         RightButton(ground(), true);
         RightButton(ScreenOf(source()), true);
         RightButton(ScreenOf(source()), false);
       }},
      {"started on an enemy tower", [this] {
         RightButton(ScreenOf(TowerAt(1)), true);
         RightButton(ground(), true);
         RightButton(ScreenOf(TowerAt(3)), true);
         RightButton(ScreenOf(TowerAt(3)), false);
       }},
      {"paused in the middle", [this] {
         RightButton(ScreenOf(source()), true);
         RightButton(ground(), true);
         gm().Pause(true);
         Frames(2);
         gm().Unpause(true);
         RightButton(ScreenOf(TowerAt(1)), true);
         RightButton(ScreenOf(TowerAt(1)), false);
       }},
      {"the left button pressed in the middle", [this] {
         RightButton(ScreenOf(source()), true);
         RightButton(ground(), true);
         // The right button is still held here, so the pointer reports both buttons down. The
         // right one is then released over the enemy tower while the left stays down, a release
         // that would have sent half without the interruption.
         MouseDown(ground());
         RightButton(ScreenOf(TowerAt(1)), false);
         MouseUp(ScreenOf(TowerAt(1)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.gesture();
    Seconds(0.5f);
    EXPECT_TRUE(SentNothing());
    EXPECT_FALSE(gm().arrowActive);
    EXPECT_FALSE(TowerAt(1).deployingUnits);
  }
}

// A fast hand: the whole gesture reaches the game between two frames, as a flick or a touchpad tap
// does on a busy frame. Each gesture still sends, and sends what its slower form sends.
TEST_F(HalfDeployControllerTest, GesturesThatBeginAndEndBetweenTwoFramesStillSend) {
  struct Case {
    const char* name;
    bool half;
    std::function<void(PointerInput&, Vec2 from, Vec2 to)> gesture;
  };
  // Pressed on the tower, over open ground, onto the target and let go, with one mouse button.
  auto flick = [this](bool right) {
    // The inner lambda copies the button choice because it is stored in the table and runs long
    // after flick has returned.
    return [this, right](PointerInput& p, Vec2 from, Vec2 to) {
      // Exactly one button is down at each of the three points. No frame runs in between, so if
      // only the last state were seen, the next frame would find both buttons up and no gesture at
      // all.
      for (Vec2 at : {from, ground(), to}) p.SetMouse(at, !right, right);
      p.SetMouse(to, false, false);
    };
  };
  const Case cases[] = {
      {"right-button flick", true, flick(true)},
      {"second-finger tap", true,
       [](PointerInput& p, Vec2 from, Vec2 to) {
         p.SetTouch(0, from, true);
         p.SetTouch(1, to, true);
         p.SetTouch(1, to, false);
       }},
      {"left-button flick", false, flick(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const Tower& target = TowerAt(1);
    c.gesture(world->pointer(), ScreenOf(source()), ScreenOf(target));
    Frames(1);
    // Lifts the finger that the second-finger tap left on the tower. In the two mouse cases no
    // finger was down.
    world->pointer().SetTouch(0, ScreenOf(source()), false);
    Frames(1);
    if (c.half) {
      EXPECT_TRUE(SendsHalfTo(target));
    } else {
      EXPECT_EQ(allSends, 1);
      EXPECT_EQ(halfSends, 0);
      EXPECT_TRUE(source().deployingUnits);
    }
    EXPECT_FALSE(gm().arrowActive);
  }
}

}  // namespace
