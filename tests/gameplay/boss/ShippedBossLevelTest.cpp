/*
 * Plays a shipped boss level from its real content and watches it frame by frame. One test drags a
 * finger from the home tower to the troll and follows the stream of units until the battle is won.
 * The other only waits, noting when the troll aims, throws and summons, and compares the gaps with
 * the values in the level's own entry. In both, the function handed to RunUntil gathers data as
 * well as deciding when to stop, keeping what it saw last in captured variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/Boss.h"
#include "gameplay/boss/BossFixture.h"
#include "gameplay/boss/TrollController.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/PointerInput.h"

namespace {

// The first shipped boss level (level 13), played as the player would.
constexpr int kFirstBossLevel = 12;

struct ShippedBossLevelTest : BossFixture {
  // Goes through the main camera, so drags land on the right objects whatever framing the level
  // uses.
  Vec2 ScreenOf(Vec3 at) const {
    const Vec3 s = Camera::main()->WorldToScreenPoint(at);
    return {s.x, s.y};
  }
  // A frame follows every touch change. Without it the next change would overwrite this one before
  // the game had seen it.
  void Finger(Vec2 screen, bool down) {
    world->pointer().SetTouch(0, screen, down);
    Frames(1);
  }
  // One press, six equal moves and one release, eight frames in all. The sixth move already
  // reaches the end point, so the finger is over the target for a frame before it lifts there.
  void Drag(Vec3 from, Vec3 to) {
    const Vec2 a = ScreenOf(from), b = ScreenOf(to);
    Finger(a, true);
    for (int i = 1; i <= 6; ++i) Finger(a + (b - a) * (static_cast<float>(i) / 6.0f), true);
    Finger(b, false);
  }
  const LevelFile::BossEntry& ShippedTroll() const { return content->phone.regular.at(kFirstBossLevel).bosses.at(0); }
};

TEST_F(ShippedBossLevelTest, StreamingUnitsAtTheTrollWinsAndEachUnitThatReachesItCostsOnePoint) {
  PlayShippedLevel(kFirstBossLevel);
  Tower& home = *gm().FriendTowersTwr.at(0);
  // Raised so that the stream can outlast the troll's health.
  home.unitCount = 60;
  const Vec3 trollAt = Troll().transform().position();
  const int start = BossAt().Health;
  // Shared life handles identify the units. A struck unit is destroyed and its address may be used
  // again, whereas a handle held here stays unique.
  std::vector<std::shared_ptr<Life>> struck;  // friendly units that struck the troll
  auto watch = [&] {
    for (Unit* u : Units()) {
      const bool atTroll = Vec3::Distance(u->transform().position(), trollAt) < 0.75f;
      // A unit counts only if it is friendly, attacking and within 0.75 of the troll, which leaves
      // out those fighting elsewhere on the way.
      if (!u->gameObject().CompareTag("Friendly unit") || !u->attacking || !atTroll) continue;
      // A unit can be seen attacking in several frames, and it must be counted once.
      if (std::none_of(struck.begin(), struck.end(), [&](const auto& l) { return l == u->life(); }))
        struck.push_back(u->life());
    }
    return GameplayManager::gameOver;
  };
  Drag(home.transform().position(), trollAt);
  ASSERT_TRUE(home.deployingUnits) << "the drag onto the troll starts a stream";
  EXPECT_EQ(gm().TowersAndTargets.at(home.id), BossAt().id);
  ASSERT_TRUE(RunUntil(watch, 90.0f)) << "health left " << BossAt().Health;
  ASSERT_TRUE(gm().lastResult.has_value());
  EXPECT_TRUE(*gm().lastResult) << "the battle is won";
  EXPECT_TRUE(BossAt().Dead);
  // The boss's starting health equals the number of different units that struck it, so none cost
  // two points and none was free.
  EXPECT_EQ(static_cast<int>(struck.size()), start) << "one point per unit that reached the troll";
  EXPECT_EQ(Played("troll fall"), 1);
}

TEST_F(ShippedBossLevelTest, TheTrollsAttacksFollowTheLevelsValues) {
  const LevelFile::BossEntry& values = ShippedTroll();
  // The order of marks expected below follows from these two values, so a change to the level
  // stops the test here with a clear reason.
  ASSERT_EQ(values.StartAttack, 2) << "this level opens with a throw";
  ASSERT_EQ(values.NumberOfLightAttacks, 3);
  PlayShippedLevel(kFirstBossLevel);
  const double battleStart = Time::time;
  struct Mark {
    double time;
    std::string what;
  };
  std::vector<Mark> marks;
  bool zone = false;
  int throws = 0, summons = 0;
  // The result is not checked: if time runs out before the second throw, the list of marks comes
  // out short and the order check fails.
  RunUntil([&] {
    // Only the change from hidden to shown is noted, giving one mark per aim however long the zone
    // stays up.
    if (Troll().DangerZone->activeSelf() && !zone) marks.push_back({Time::time, "aim"});
    zone = Troll().DangerZone->activeSelf();
    // The sound counts only grow, so a difference from the last frame means the sound has just
    // played.
    if (Played("troll throw") != throws) marks.push_back({Time::time, "throw"});
    if (Played("gremlins") != summons) marks.push_back({Time::time, "summon"});
    throws = Played("troll throw");
    summons = Played("gremlins");
    return throws == 2;
  }, 60.0f);
  // The opening throw, three light attacks (summonses: nobody stands in front of the troll), the
  // cycle's throw.
  std::vector<std::string> order;
  for (const Mark& m : marks) order.push_back(m.what);
  ASSERT_EQ(order, (std::vector<std::string>{"aim", "throw", "summon", "summon", "summon", "aim", "throw"}));
  constexpr double kFrames = 4.0 / 30.0;  // the few frames each step takes between its waits
  // The first aim comes one second into the battle and its throw five seconds later. The opening
  // throw has this fixed wait, while the cycle's throw, checked last, waits for
  // HeavyAttackCooldown.
  EXPECT_NEAR(marks[0].time - battleStart, 1.0, kFrames);
  EXPECT_NEAR(marks[1].time - marks[0].time, 5.0, kFrames);
  // Between two light attacks: the cooldown, and the frames the smash spends looking at its empty zone
  // before it turns into a summons; the same every time.
  const double gap = marks[3].time - marks[2].time;
  EXPECT_GE(gap, values.LightAttackCooldown);
  EXPECT_LE(gap, values.LightAttackCooldown + 0.3);
  // Marks 2, 3 and 4 are the three summonses. Both gaps between them must match almost exactly, so
  // the extra frames cannot vary from one attack to the next.
  EXPECT_NEAR(marks[4].time - marks[3].time, gap, 1e-6);
  EXPECT_NEAR(marks[6].time - marks[5].time, values.HeavyAttackCooldown, kFrames);
}

}  // namespace
