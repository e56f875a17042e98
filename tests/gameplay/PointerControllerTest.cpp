/*
 * Checks what pressing, holding, dragging and tapping on towers does with the left button or the
 * first finger. Each test plays a three-tower battle, feeds pointer moves through the fixture one
 * frame at a time, and compares the controller's gesture state, the drag reported by
 * GameplayManager and the towers' deployments. A press can become a tap, a hold that opens the
 * upgrade wheel, or a drag that sends units, and the tests pin down the borders between these.
 * Most loops here go on in the same battle, so a case has to stop the deployment it started.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gameplay/GameplayManager.h"
#include "gameplay/InputBattleFixture.h"
#include "gameplay/PointerController.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "platform/input/PointerInput.h"

namespace {

using Side = LevelFile::Side;

// Tower 0 is the player's, 1 the enemy's (it does not attack on its own), 2 neutral. World
// positions: (0, -3.22), (0, 3.22), (-2.1, 0); (2, 0) is open ground.
class PointerControllerTest : public InputBattleFixture {
 protected:
  void SetUp() override {
    InputBattleFixture::SetUp();
    Play({Entry(Side::Friendly, 0.0f, -4.6f, 20), Entry(Side::Enemy, 0.0f, 4.6f, 20), Entry(Side::Neutral, -3.0f, 0.0f, 5)});
  }

  Tower& friendly() const { return TowerAt(0); }
  Tower& enemy() const { return TowerAt(1); }
  Tower& neutral() const { return TowerAt(2); }
  Vec2 ground() const { return ScreenOf(Vec2{2.0f, 0.0f}); }

  // Needs both the manager's flag and the visible object, so expecting false passes as soon as
  // either is off.
  bool ArrowShown() const { return gm().arrowActive && gm().TowerArrow->activeSelf(); }
  // Reads the controller of the player's tower only; a gesture on another tower does not show
  // here.
  PointerController::Gesture Gesture() const { return friendly().GetComponent<PointerController>()->gesture(); }
  // The drag as the battle reports it: "source -> target", by tower index ("-" for none).
  std::string Drag() const {
    // The drag holds its source as a tower and its target as a game object, so the source is
    // converted before both are matched against the three towers. A "?" in the result means an
    // object that is none of them.
    const GameplayManager::Drag drag = gm().CurrentDrag();
    const auto name = [this](const GameObject* o) {
      for (int i = 0; i < 3; ++i)
        if (o == &TowerAt(i).gameObject()) return std::to_string(i);
      return std::string(o ? "?" : "-");
    };
    return name(drag.source ? &drag.source->gameObject() : nullptr) + " -> " + name(drag.target);
  }
  // Looks in the manager's table of connections from tower id to target id. It uses find, so
  // asking about a tower that sends nothing adds no entry.
  bool Streams(const Tower& from, const Tower& to) const {
    const auto pair = gm().TowersAndTargets.find(from.id);
    return pair != gm().TowersAndTargets.end() && pair->second == to.id;
  }
};

TEST_F(PointerControllerTest, QuickTapSelectsOnPressThenUnselectsAndStopsTheDeployment) {
  struct Case {
    const char* name;
    std::function<void(Tower& from, Tower& to)> deploy;
  };
  const Case cases[] = {
      {"all units", [](Tower& from, Tower& to) { from.DeployAllUnits(to.gameObject()); }},
      {"half the units", [](Tower& from, Tower& to) { from.DeployUnits(to.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.deploy(friendly(), enemy());
    Seconds(0.5f);
    ASSERT_TRUE(friendly().deployingUnits);

    // The press alone must already select the tower, so this is checked a frame before the
    // release, which undoes it.
    MouseDown(ScreenOf(friendly()));
    EXPECT_EQ(gm().SelectedTower.get(), &friendly().gameObject());
    EXPECT_TRUE(friendly().isSelected);
    EXPECT_TRUE(friendly().SelectionCircle->activeSelf());

    MouseUp(ScreenOf(friendly()));
    EXPECT_EQ(gm().SelectedTower.get(), nullptr);
    EXPECT_FALSE(friendly().isSelected);
    EXPECT_FALSE(friendly().SelectionCircle->activeSelf());
    EXPECT_FALSE(friendly().deployingUnits);
    EXPECT_FALSE(gm().TowerConnectionExists(friendly().id));
    EXPECT_FALSE(ArrowShown());

    // Nothing more leaves: the garrison only grows from here.
    const int kept = friendly().unitCount;
    // Units still leaving would lower the count within these 30 frames. It may stay equal, as the
    // tower need not produce a new unit in that time.
    Seconds(1.0f);
    EXPECT_GE(friendly().unitCount, kept);
  }
}

TEST_F(PointerControllerTest, HoldOpensTheWheelAndSlidingOffClosesItWithoutAnArrow) {
  struct Case {
    const char* name;
    std::function<void(Vec2 at, bool down)> pointer;  // press or move while down; release
  };
  // Both entries offer the same call: down at a place presses or moves, not down releases. The
  // mouse entry asks the pointer whether it is already down to tell a move from a new press.
  const Case cases[] = {
      {"mouse", [this](Vec2 at, bool down) { down ? (world->pointer().isDown() ? MouseMove(at) : MouseDown(at)) : MouseUp(at); }},
      {"finger", [this](Vec2 at, bool down) { Finger(0, at, down); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_TRUE(friendly().UpgradeWheel);
    c.pointer(ScreenOf(friendly()), true);
    // The press ran its own frame. Six more make 0.2 s, still short of the hold, and 0.11 s below
    // rounds up to four, so the wheel is checked ten frames, or 0.33 s, after the press.
    Seconds(0.2f);
    EXPECT_FALSE(friendly().upgradeWheelOpen) << "opened before 300 ms";
    EXPECT_TRUE(friendly().isSelected);
    Seconds(0.11f);  // 0.31 s and more since the press
    EXPECT_TRUE(friendly().upgradeWheelOpen);
    EXPECT_TRUE(friendly().UpgradeWheel->activeSelf());
    EXPECT_FALSE(friendly().isSelected) << "the wheel takes the place of the selection";
    EXPECT_EQ(gm().SelectedTower.get(), nullptr);
    EXPECT_EQ(Gesture(), PointerController::Gesture::WheelOpen);

    c.pointer(ground(), true);
    EXPECT_FALSE(ArrowShown());
    EXPECT_EQ(Gesture(), PointerController::Gesture::Idle) << "a press that opened the wheel drags nothing";
    EXPECT_EQ(Drag(), "- -> -");
    // Rounds up to 11 frames, about 0.37 s, enough for the closing to finish.
    Seconds(0.35f);  // the wheel takes 0.3 s to close
    EXPECT_FALSE(friendly().upgradeWheelOpen);
    EXPECT_FALSE(friendly().UpgradeWheel->activeSelf());
    EXPECT_FALSE(ArrowShown());

    // Letting go over open ground must not send anything either, because this press was used up by
    // the wheel.
    c.pointer(ground(), false);
    Seconds(0.5f);
    EXPECT_FALSE(friendly().deployingUnits);
    EXPECT_FALSE(gm().TowerConnectionExists(friendly().id));

    // Let go on the tower instead, the wheel stays open for its buttons: a lifted finger has not slid off.
    c.pointer(ScreenOf(friendly()), true);
    Seconds(0.4f);
    ASSERT_TRUE(friendly().upgradeWheelOpen);
    c.pointer(ScreenOf(friendly()), false);
    Seconds(0.5f);
    EXPECT_TRUE(friendly().upgradeWheelOpen);
    EXPECT_TRUE(friendly().UpgradeWheel->activeSelf());
  }
}

TEST_F(PointerControllerTest, DragOffTheTowerShowsTheArrowAndTheReleaseDecidesWhereUnitsGo) {
  struct Case {
    const char* name;
    std::function<Vec2()> releaseAt;
    int target;  // tower index the units stream to; -1: none
    const char* dragOverRelease;  // the drag as reported just before the release
  };
  const Case cases[] = {
      {"enemy tower", [this] { return ScreenOf(enemy()); }, 1, "0 -> 1"},
      {"neutral tower", [this] { return ScreenOf(neutral()); }, 2, "0 -> 2"},
      {"open ground", [this] { return ground(); }, -1, "0 -> -"},
      // Back over its own tower the arrow hides: no drag to draw.
      {"back on the tower it started from", [this] { return ScreenOf(friendly()); }, -1, "- -> -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, since units sent by earlier cases may still be on the field.
    const int fieldBefore = FieldUnits(true);
    MouseDown(ScreenOf(friendly()));
    EXPECT_EQ(Gesture(), PointerController::Gesture::Pressed);
    EXPECT_EQ(Drag(), "- -> -");
    MouseMove(ground());
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(Gesture(), PointerController::Gesture::Dragging);
    EXPECT_EQ(Drag(), "0 -> -");
    EXPECT_EQ(gm().SelectedTower.get(), nullptr) << "leaving the tower unselects it";
    // The arrow is checked a frame after it appeared. The pointer rests on ground(), which is
    // world (2, 0), hence the expected x of 2.
    Frames(1);
    // The arrow points from the tower to the pointer.
    EXPECT_NEAR(gm().TowerArrow->transform.position().x, 2.0f, 0.01f);
    EXPECT_GT(gm().arrowShaftScaleY, 0.0f);

    // Moving there first gives the battle a frame in which to report the target while the button
    // is still down; the release then comes at the same place.
    MouseMove(c.releaseAt());
    EXPECT_EQ(Drag(), c.dragOverRelease);
    MouseUp(c.releaseAt());
    EXPECT_FALSE(ArrowShown());
    EXPECT_EQ(Gesture(), PointerController::Gesture::Idle);
    EXPECT_EQ(Drag(), "- -> -");
    if (c.target >= 0) {
      EXPECT_TRUE(Streams(friendly(), TowerAt(c.target)));
      EXPECT_TRUE(friendly().deployingUnits);
      Seconds(1.0f);
      EXPECT_GT(FieldUnits(true), fieldBefore) << "no unit left the tower";
      // Otherwise the tower would go on sending, and the later cases that expect no deployment and
      // no new units would fail.
      friendly().StopDeployingUnits();
    } else {
      Seconds(1.0f);
      EXPECT_FALSE(friendly().deployingUnits);
      EXPECT_FALSE(gm().TowerConnectionExists(friendly().id));
      EXPECT_EQ(FieldUnits(true), fieldBefore);
    }
  }
}

TEST_F(PointerControllerTest, TapOnAnEnemyTowerStopsItsDeploymentUnlessThePointerMoved) {
  struct Case {
    float movedPixels;
    bool stops;
  };
  // The border between a tap and a moved pointer lies somewhere above 12 and at most 30 pixels.
  // Move and release arrive in the same frame here, so the distance is measured from the press to
  // the release.
  const Case cases[] = {{0.0f, true}, {12.0f, true}, {30.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movedPixels);
    // The enemy does not attack by itself in this level, so the test starts the deployment that
    // the tap should stop.
    enemy().DeployAllUnits(friendly().gameObject());
    Frames(2);
    ASSERT_TRUE(enemy().deployingUnits);
    const Vec2 at = ScreenOf(enemy());
    MouseDown(at);
    EXPECT_FALSE(enemy().isSelected) << "enemy towers are never selected";
    MouseUp(at + Vec2{c.movedPixels, 0.0f});
    EXPECT_EQ(enemy().deployingUnits, !c.stops);
    EXPECT_EQ(gm().TowerConnectionExists(enemy().id), !c.stops);
    // The 30 pixel case leaves the deployment running, so it is ended by hand.
    enemy().StopDeployingUnits();
  }
}

TEST_F(PointerControllerTest, PressInterruptedByAPauseDoesNothing) {
  // This deployment gives the tap something to stop. Without the pause in between, the same press
  // and release would end it.
  friendly().DeployAllUnits(neutral().gameObject());
  Frames(2);
  // A tap whose press came before the pause: the deployment goes on.
  MouseDown(ScreenOf(friendly()));
  gm().Pause(true);
  Frames(2);
  gm().Unpause(true);
  MouseUp(ScreenOf(friendly()));
  EXPECT_TRUE(friendly().deployingUnits);
  EXPECT_TRUE(Streams(friendly(), neutral()));

  // A drag whose press came before the pause: no arrow, nothing sent.
  friendly().StopDeployingUnits();
  // The earlier deployment is stopped before this press, so a deployment or connection found at
  // the end could only come from the drag.
  MouseDown(ScreenOf(friendly()));
  gm().Pause(true);
  Frames(2);
  gm().Unpause(true);
  MouseMove(ground());
  EXPECT_FALSE(ArrowShown());
  MouseMove(ScreenOf(enemy()));
  MouseUp(ScreenOf(enemy()));
  EXPECT_FALSE(friendly().deployingUnits);
  EXPECT_FALSE(gm().TowerConnectionExists(friendly().id));

  // Nor does a hold reach the wheel across a pause.
  MouseDown(ScreenOf(friendly()));
  gm().Pause(true);
  // The button stays down throughout, for 15 frames paused and 15 after. Either stretch alone is
  // longer than the 0.3 s hold, so neither may open the wheel.
  Seconds(0.5f);
  gm().Unpause(true);
  Seconds(0.5f);
  EXPECT_FALSE(friendly().upgradeWheelOpen);
  MouseUp(ScreenOf(friendly()));
}

TEST_F(PointerControllerTest, ASoldierLeavingTheTowerDoesNotTakeThePress) {
  const Vec3 at = friendly().transform().position();
  GameObject* soldier = world->Instantiate(gm().FriendUnit, gm().UnitContainer.get(), at);
  Unit& unit = *soldier->GetComponent<Unit>();
  unit.homeTower = friendly().id;
  // The path is only 0.05 long, which keeps the soldier over the tower where the press lands. The
  // check that it is not being destroyed makes sure that the overlap is really tested.
  unit.StartFollowPath({at, at + Vec3{0.0f, -0.05f, 0.0f}});
  Frames(1);
  ASSERT_FALSE(soldier->isDestroyPending());
  MouseDown(ScreenOf(friendly()));
  EXPECT_EQ(gm().SelectedTower.get(), &friendly().gameObject());
  MouseUp(ScreenOf(friendly()));
}

TEST_F(PointerControllerTest, NothingAnswersAfterTheBattleEnded) {
  // From here the same press, move and release that would send units to the enemy tower must not
  // select, draw an arrow or connect anything.
  gm().GameOver(true);
  MouseDown(ScreenOf(friendly()));
  EXPECT_EQ(gm().SelectedTower.get(), nullptr);
  MouseMove(ScreenOf(enemy()));
  MouseUp(ScreenOf(enemy()));
  EXPECT_FALSE(ArrowShown());
  EXPECT_FALSE(gm().TowerConnectionExists(friendly().id));
}

}  // namespace
