/*
 * Checks the parts of the troll's attacks one at a time: the boulder's flight, the hit zone's
 * list, the danger zone's position, the gremlins' release and the ids bosses receive. Apart from
 * the flight formula and the two-troll level, the tests start from a quiet troll, whose own
 * attacks stay out of the way, and drive each part by hand. Timings assume 30 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/Boss.h"
#include "gameplay/boss/BossFixture.h"
#include "gameplay/boss/GremlinSpawner.h"
#include "gameplay/boss/TrollController.h"
#include "gameplay/boss/TrollHitZone.h"
#include "gameplay/boss/TrollRockController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

constexpr int kSummon = 1;

TEST(TrollRockFlight, TakesTwiceTheDistanceOverSevenTimesTheSpeed) {
  struct Case {
    float distance, speed, seconds;
  };
  // The time is 2 * distance / (7 * speed): 3.5 at speed 1 gives 7 / 7 = 1 s, and halving the
  // speed doubles it to 2 s.
  for (const Case c : {Case{0.0f, 1.0f, 0.0f}, Case{3.5f, 1.0f, 1.0f}, Case{7.0f, 1.0f, 2.0f}, Case{7.0f, 2.0f, 1.0f},
                       Case{3.5f, 0.5f, 2.0f}})
    EXPECT_FLOAT_EQ(TrollRockController::FlightTime(c.distance, c.speed), c.seconds) << c.distance << " at " << c.speed;
}

struct BossPartsTest : BossFixture {
  void SetUp() override {
    BossFixture::SetUp();
    PlayQuietTroll();
  }
  TrollRockController& Rock() const { return *Troll().Stone->GetComponent<TrollRockController>(); }
  // Puts the boulder in the troll's hand and throws it `dx` to the right.
  void Throw(float dx) {
    Troll().Stone->SetActive(true);
    Troll().Stone->transform.SetPosition({0.0f, 0.0f, 0.0f});
    // Cleared before the throw, because a throw of no distance sets it again within the call.
    Troll().rockLanded = false;
    Rock().ThrowRock({dx, 0.0f, 0.0f});
  }
  int Gremlins() const {
    int n = 0;
    // The list also keeps units that have since died, so the count never drops when a gremlin is
    // killed. A home tower of -1 marks a unit that no tower sent.
    for (const auto& seen : seen_)
      if (seen.homeTower == -1) ++n;
    return n;
  }
  std::vector<double> GremlinTimes() const {
    std::vector<double> times;
    for (const auto& seen : seen_)
      if (seen.homeTower == -1) times.push_back(seen.time);
    return times;
  }
};

TEST_F(BossPartsTest, ABoulderThrownWhereItLiesLandsAtOnce) {
  Throw(0.0f);
  EXPECT_TRUE(Troll().rockLanded);
}

TEST_F(BossPartsTest, TheBoulderFliesStraightGrowingToItsBigSizeMidwayAndLandsOnTheTarget) {
  Rock().throwSpeed = 1.0f;
  Throw(3.5f);  // one second of flight; the throw itself moves it one frame's time
  // With the frame taken by the throw itself this makes 15 of 30 frames: half the flight, at x =
  // 1.75 and at full size.
  Frames(14);
  EXPECT_NEAR(Troll().Stone->transform.position().x, 1.75f, 1e-4f);
  EXPECT_NEAR(Troll().Stone->transform.localScale.x, Rock().bigSize, 1e-4f);
  Frames(1);
  EXPECT_FALSE(Troll().rockLanded);
  // About half a second of flight is left, and the rest is slack for the landing frame.
  Seconds(0.55f);
  EXPECT_TRUE(Troll().rockLanded);
  EXPECT_FLOAT_EQ(Troll().Stone->transform.position().x, 3.5f);
  EXPECT_FLOAT_EQ(Troll().Stone->transform.localScale.x, 1.0f);
}

TEST_F(BossPartsTest, APauseHoldsTheBoulderInPlaceAndSize) {
  Rock().throwSpeed = 1.0f;
  Throw(3.5f);
  Seconds(0.3f);
  gm().Pause(true);
  const Vec3 at = Troll().Stone->transform.position();
  const float size = Troll().Stone->transform.localScale.x;
  Seconds(2.0f);
  EXPECT_EQ(Troll().Stone->transform.position(), at);
  EXPECT_EQ(Troll().Stone->transform.localScale.x, size);
  EXPECT_FALSE(Troll().rockLanded);
  gm().Unpause(true);
  // Roughly 0.7 s of the one-second flight remains after the pause, so 0.8 s is enough only if the
  // flight resumes where it stopped.
  Seconds(0.8f);
  EXPECT_TRUE(Troll().rockLanded);
}

TEST_F(BossPartsTest, AFrozenHitZoneKeepsItsListAsItIs) {
  TrollHitZone& zone = *Troll().HitZone->GetComponent<TrollHitZone>();
  Unit& inside = Pacer(true, {2.0f, -3.0f, 0.0f});
  Unit& other = Pacer(true, {-2.0f, -3.0f, 0.0f});
  Unit& enemy = Pacer(false, {0.0f, -3.0f, 0.0f});
  // The trigger handlers are called by hand, so each entry and exit happens at a known moment.
  zone.OnTriggerEnter2D(*inside.col);
  zone.OnTriggerEnter2D(*enemy.col);
  ASSERT_EQ(zone.targets.size(), 1u) << "only the player's units are listed";
  zone.Freeze();
  zone.OnTriggerEnter2D(*other.col);
  // Ignored for good, not put off: the unit is still listed after Unfreeze until a new exit is
  // reported.
  zone.OnTriggerExit2D(*inside.col);
  ASSERT_EQ(zone.targets.size(), 1u);
  EXPECT_EQ(zone.targets[0], &inside.gameObject());
  zone.Unfreeze();
  zone.OnTriggerExit2D(*inside.col);
  EXPECT_TRUE(zone.targets.empty());
}

TEST_F(BossPartsTest, TheDangerZoneFollowsItsBaseAndStaysWhereItWasWhenTheBaseIsGone) {
  Tower& target = TowerAt(1);
  Troll().selectedTower = &target.gameObject();
  Troll().selectedTowerBase = target.Base();
  Troll().DangerZone->SetActive(true);
  Frames(1);
  EXPECT_EQ(Troll().DangerZone->transform.position(), target.Base()->transform.position());
  // Copied before the tower is destroyed, since the base cannot be asked for its position
  // afterwards.
  const Vec3 last = target.Base()->transform.position();
  target.DestroyTower();
  Seconds(0.5f);
  EXPECT_FALSE(Troll().selectedTowerBase);
  EXPECT_EQ(Troll().DangerZone->transform.position(), last);
}

TEST_F(BossPartsTest, GremlinsComeOneAtOnceThenHalfASecondApartEvenWhilePaused) {
  GremlinSpawner& spawner = *Troll().Spawners.at(0);
  spawner.DeployGremlins(&TowerAt(0).gameObject(), 0);
  // A full second passes, two release intervals, so a request for no gremlins is seen to send none
  // even late.
  Frames(30);
  EXPECT_EQ(Gremlins(), 0);
  const double start = Time::time;
  spawner.DeployGremlins(&TowerAt(0).gameObject(), 3);
  Frames(1);
  gm().Pause(true);  // the release runs on game seconds, not the battle's pause
  // The three are due about 0, 0.5 and 1 s after the call, so 1.2 s takes in the last one.
  Seconds(1.2f);
  const auto times = GremlinTimes();
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0] - start, 1.0 / 30.0, 1e-6) << "seen on the frame after the call";
  EXPECT_NEAR(times[1] - times[0], 0.5, 1.0 / 30.0);
  EXPECT_NEAR(times[2] - times[1], 0.5, 1.0 / 30.0);
  for (const auto& seen : seen_)
    if (seen.homeTower == -1 && seen.unit) {
      EXPECT_TRUE(seen.unit->gameObject().CompareTag("Enemy unit"));
    }
}

TEST_F(BossPartsTest, AReleaseEndsWhenItsTargetTowerIsGone) {
  GremlinSpawner& spawner = *Troll().Spawners.at(0);
  spawner.DeployGremlins(&TowerAt(1).gameObject(), 5);
  // Time for the releases at 0 and 0.5 s. The third would be due at 1 s, after the tower is gone,
  // which leaves two.
  Seconds(0.6f);
  TowerAt(1).DestroyTower();
  Seconds(3.0f);
  EXPECT_EQ(Gremlins(), 2);
}

TEST_F(BossPartsTest, GremlinsWalkToThePlayersTowerAndTakeItsUnits) {
  Tower& home = TowerAt(0);
  // Without this, new soldiers would hide the losses; now each arriving gremlin lowers the count
  // by exactly one.
  home.StopGeneratingUnits();
  const int before = home.unitCount;
  Troll().Spawners.at(0)->DeployGremlins(&home.gameObject(), 2);
  ASSERT_TRUE(RunUntil([&] { return home.unitCount == before - 2; }, 15.0f)) << home.unitCount;
}

struct TwoTrollsTest : BossFixture {};

TEST_F(TwoTrollsTest, BossesDrawIdsAfterTheTowersAndApartFromEachOther) {
  auto left = TrollEntry(kSummon), right = TrollEntry(kSummon);
  left.x = -1.6f;
  right.x = 1.6f;
  // No spawners are needed, as only the numbering is checked.
  left.spawners = right.spawners = {};
  PlayLevel(BossLevel({TowerEntry(Side::Friendly, 0.0f, -5.0f, 10), TowerEntry(Side::Neutral, -2.5f, -1.5f, 5)},
                      {left, right}));
  ASSERT_EQ(gm().Bosses.size(), 2u);
  // Towers and bosses draw from one shared counter, towers first: 0 and 1, then 2 and 3, which
  // leaves 4 as the next id.
  EXPECT_EQ(TowerAt(0).id, 0);
  EXPECT_EQ(TowerAt(1).id, 1);
  EXPECT_EQ(BossAt(0).id, 2);
  EXPECT_EQ(BossAt(1).id, 3);
  EXPECT_EQ(Tower::towerId, 4) << "a captured tower takes the next id after the bosses";
}

}  // namespace
