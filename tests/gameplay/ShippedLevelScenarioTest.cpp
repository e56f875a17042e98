#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "gameplay/UnitCounter.h"
#include "platform/core/Camera.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Image.h"

namespace {

// The first shipped level, played as the player would: wait for the home tower to fill up, then drag
// from it onto the neutral tower and let go.
struct ShippedLevelScenarioTest : BattleFixture {
  Vec2 ScreenOf(const Tower& tower) const {
    const Vec3 s = Camera::main()->WorldToScreenPoint(tower.transform().position());
    return {s.x, s.y};
  }
  void Finger(Vec2 screen, bool down) {
    world->pointer().SetTouch(0, screen, down);
    Frames(1);
  }
  Tower* CapturedAt(Vec3 at) const {
    for (GameObject* child : Level().children())
      if (child->name == "Human tower(Clone)" && child->activeSelf() &&
          Vec3::Distance(child->transform.position(), at) < 1e-3f)
        return child->GetComponent<Tower>();
    return nullptr;
  }
};

TEST_F(ShippedLevelScenarioTest, DeployAllFromAFullTowerTakesTheNeutralTower) {
  PlayShippedLevel(0);
  ASSERT_EQ(gm().FriendTowersTwr.size(), 1u);
  ASSERT_EQ(gm().NeutralTowersObj.size(), 1u);
  Tower& home = *gm().FriendTowersTwr[0];
  Tower& neutral = *gm().NeutralTowersObj[0]->GetComponent<Tower>();
  const Vec3 neutralAt = neutral.transform().position();
  ASSERT_TRUE(RunUntil([&] { return home.unitCount >= home.Capacity(); }, 30.0f));
  ASSERT_LT(neutral.unitCount, home.unitCount);

  // Press on the home tower, drag over to the neutral one in a few moves, release there.
  const Vec2 from = ScreenOf(home), to = ScreenOf(neutral);
  Finger(from, true);
  for (int i = 1; i <= 6; ++i) Finger(from + (to - from) * (static_cast<float>(i) / 6.0f), true);
  Finger(to, false);
  ASSERT_TRUE(home.deployingUnits) << "the drag and release starts a stream";
  EXPECT_EQ(gm().TowersAndTargets.at(home.id), neutral.id);

  // The neutral tower falls to the stream: the tower standing in its place is the player's.
  Ref<GameObject> neutralObject = &neutral.gameObject();
  ASSERT_TRUE(RunUntil([&] { return !neutralObject || !neutralObject->activeSelf(); }, 30.0f));
  Tower* captured = CapturedAt(neutralAt);
  ASSERT_NE(captured, nullptr) << "sent " << SentBy(home.id).size() << ", enemy towers " << gm().EnemyTowersObj.size();
  EXPECT_EQ(captured->unitCount, 0) << "the capturing unit does not join the new garrison";
  EXPECT_TRUE(captured->gameObject().CompareTag("Friendly tower"));
  EXPECT_TRUE(captured->isFriendly);
  EXPECT_EQ(gm().FriendlyTowersObj.back().get(), &captured->gameObject());
  EXPECT_EQ(gm().FriendTowersTwr.back().get(), captured);
  EXPECT_TRUE(gm().NeutralTowersObj.empty());
  EXPECT_EQ(Played("tower capture"), 1);

  // It produces on its own: stop the stream and wait for the soldiers on the way to arrive.
  home.StopDeployingUnits();
  ASSERT_TRUE(RunUntil(
      [&] {
        for (Unit* u : Units())
          if (u->gameObject().CompareTag("Friendly unit")) return false;
        return true;
      },
      10.0f));
  Ref<Tower> fresh(captured);
  ASSERT_TRUE(fresh);
  // No friendly soldier is left on the field, so every rise of the garrison is production (the enemy
  // may be attacking the new tower meanwhile).
  int last = fresh->unitCount, rises = 0;
  bool ringTurned = false;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    ringTurned = ringTurned || fresh->unitCounter->UnitFill->fillAmount < 1.0f;
    if (fresh->unitCount > last) ++rises;
    last = fresh->unitCount;
  }
  EXPECT_TRUE(ringTurned) << "the production ring runs";
  EXPECT_GE(rises, 2) << "1.2 s a unit over 3 s";
}

}  // namespace
