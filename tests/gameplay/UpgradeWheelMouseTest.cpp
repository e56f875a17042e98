/*
 * Works the upgrade wheel through mouse presses, moves and waits, and checks when it opens, stays
 * open, closes or gives way to a drag. Hold presses on the tower long enough to open the wheel and
 * releases in place. The wheel is still moving then, so tests wait another 0.3 s before aiming at
 * it.
 */
#include <gtest/gtest.h>

#include "gameplay/GameplayManager.h"
#include "gameplay/InputBattleFixture.h"
#include "gameplay/Tower.h"
#include "platform/ui/RectTransform.h"

namespace {

using Side = LevelFile::Side;

// The upgrade wheel worked with the mouse over a real battle: the player's tower (0, -3.22) with
// enough units for an archer, an enemy tower that stays idle; (2, 0) is open ground.
class UpgradeWheelMouseTest : public InputBattleFixture {
 protected:
  void SetUp() override {
    InputBattleFixture::SetUp();
    Play({Entry(Side::Friendly, 0.0f, -4.6f, 25), Entry(Side::Enemy, 0.0f, 4.6f, 20)});
    // Set once the battle exists; with a cap of 1 the archer button can buy its first level.
    gm().ArcherLevel = 1;
  }
  Tower& tower() const { return TowerAt(0); }
  Vec2 ground() const { return ScreenOf(Vec2{2.0f, 0.0f}); }
  static Vec2 CentreOf(const GameObject& o) {
    // The rectangle is read at the moment of the call, so a centre taken while the wheel is moving
    // would soon be out of date.
    const Rect r = o.GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  void Hold() {
    MouseDown(ScreenOf(tower()));
    Seconds(0.4f);
    MouseUp(ScreenOf(tower()));
  }
};

TEST_F(UpgradeWheelMouseTest, TheWheelStaysOpenUnderThePointerAndItsButtonBuys) {
  Hold();
  ASSERT_TRUE(tower().upgradeWheelOpen);
  Seconds(0.3f);  // fully open, so the buttons sit at their places
  const Vec2 button = CentreOf(*tower().ArcherUpgradeButton);
  MouseMove(button);
  Seconds(0.5f);
  EXPECT_TRUE(tower().upgradeWheelOpen) << "moving onto the wheel is not leaving the tower";
  MouseDown(button);
  MouseUp(button);
  EXPECT_EQ(tower().archerLevel, 1);
  EXPECT_EQ(tower().unitCount, 25 - gm().costs.arc1Cost);
  Seconds(0.4f);
  EXPECT_FALSE(tower().upgradeWheelOpen) << "a purchase closes the wheel";
}

TEST_F(UpgradeWheelMouseTest, LeavingTheWheelForOpenGroundClosesIt) {
  Hold();
  Seconds(0.3f);
  // Resting on the wheel first shows that the closing below comes from reaching open ground, not
  // from leaving the tower.
  MouseMove(CentreOf(*tower().TowerUpgradeButton->parent()->GetChild(0)) + Vec2{0.0f, -60.0f});  // on the ring
  EXPECT_TRUE(tower().upgradeWheelOpen);
  MouseMove(ground());
  Seconds(0.35f);
  EXPECT_FALSE(tower().upgradeWheelOpen);
  EXPECT_FALSE(tower().UpgradeWheel->activeSelf());
}

TEST_F(UpgradeWheelMouseTest, HoldingATowerWhoseWheelIsClosingDoesNothingAndALaterHoldOpensIt) {
  Hold();
  Seconds(0.3f);
  MouseMove(ground());  // the wheel starts closing
  MouseMove(ScreenOf(tower()));
  MouseDown(ScreenOf(tower()));
  // Longer than the 0.4 s of Hold, yet nothing opens: a press made during the closing does not
  // start to count once the wheel is shut.
  Seconds(0.6f);
  EXPECT_FALSE(tower().upgradeWheelOpen) << "the hold began while the wheel was still closing";
  EXPECT_FALSE(tower().UpgradeWheel->activeSelf());
  // The old press has to end before a new hold can begin.
  MouseUp(ScreenOf(tower()));
  Frames(2);
  Hold();
  EXPECT_TRUE(tower().upgradeWheelOpen);
  EXPECT_TRUE(tower().UpgradeWheel->activeSelf());
}

TEST_F(UpgradeWheelMouseTest, ADragFromTheTowerUnderItsOpenWheelStillSendsTheGarrison) {
  Hold();
  Seconds(0.3f);
  MouseDown(ScreenOf(tower()));  // on the wheel's ring, over the tower
  MouseMove(ground());
  EXPECT_TRUE(gm().arrowActive) << "the drag arrow leaves the tower";
  MouseMove(ScreenOf(TowerAt(1)));
  MouseUp(ScreenOf(TowerAt(1)));
  Seconds(0.4f);
  EXPECT_FALSE(tower().upgradeWheelOpen);
  // The order is stored as sender id to target id, so a hit here proves that the drag reached the
  // enemy tower.
  const auto pair = gm().TowersAndTargets.find(tower().id);
  ASSERT_NE(pair, gm().TowersAndTargets.end());
  EXPECT_EQ(pair->second, TowerAt(1).id);
}

}  // namespace
