/*
 * Checks the troll's attack schedule and what each attack does to units and towers, including
 * pauses, captured targets, death and the end of the battle in mid-attack. A test fills in a level
 * entry, plays it and steps frames until a visible sign appears: the danger zone, the flying
 * stone, a sound or an animation name. The opening attack comes first, then a cycle of light
 * attacks followed by a throw. Long cooldowns keep unwanted attacks out of a test and short ones
 * bring the cycle round quickly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/Boss.h"
#include "gameplay/boss/BossFixture.h"
#include "gameplay/boss/TrollController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

// Values for the opening attack, handed to TrollEntry.
constexpr int kSmash = 0, kSummon = 1, kStone = 2;

// Sets up no level itself: the entry decides the schedule, so each test must play its own before
// calling Troll().
struct TrollControllerTest : BossFixture {
  // What the troll did, frame by frame: the danger zone shown or hidden, and the troll's sounds.
  struct Mark {
    // A frame index within the recording and not a time, so two runs can be compared exactly with
    // no rounding.
    int frame;
    std::string what;
    bool operator==(const Mark&) const = default;
  };

  // A pause begins before frame pauseAt is run and ends before frame pauseAt + pauseFrames, so
  // exactly pauseFrames frames pass while paused. The default of -1 matches no frame, and the
  // extra check on it keeps the unpause from firing in a run without a pause.
  std::vector<Mark> Record(int frames, int pauseAt = -1, int pauseFrames = 0) {
    std::vector<Mark> marks;
    bool zone = false;
    int throws = 0, summons = 0, smashes = 0;
    for (int f = 0; f < frames; ++f) {
      if (f == pauseAt) gm().Pause(true);
      if (f == pauseAt + pauseFrames && pauseAt >= 0) gm().Unpause(true);
      Frames(1);
      // The zone is noted ahead of the sounds, and those in a fixed order, so events sharing a
      // frame are listed alike in both runs.
      if (Troll().DangerZone->activeSelf() != zone) {
        zone = !zone;
        marks.push_back({f, zone ? "aim" : "zone off"});
      }
      // Each name is paired with a pointer to its own last count, which lets one loop body update
      // all three.
      for (auto [name, count] : {std::pair{"troll throw", &throws}, {"gremlins", &summons}, {"troll smash", &smashes}}) {
        const int now = Played(name);
        if (now != *count) marks.push_back({f, name});
        *count = now;
      }
    }
    return marks;
  }

  // A destroyed object can still be reachable until its removal is carried out, so one waiting for
  // destruction already counts as gone.
  bool TowerExists(const Ref<GameObject>& tower) const { return tower && !tower->isDestroyPending(); }
};

TEST_F(TrollControllerTest, APauseShiftsTheWholeScheduleByItsLength) {
  auto entry = TrollEntry(kStone);
  // Few light attacks and short cooldowns bring a whole cycle inside the 900 recorded frames.
  entry.NumberOfLightAttacks = 2;
  entry.LightAttackCooldown = 1.5f;
  entry.HeavyAttackCooldown = 1.0f;
  PlayTroll(entry);
  const std::vector<Mark> plain = Record(900);
  ASSERT_GE(plain.size(), 8u) << "the opening throw, two light attacks and the cycle's throw";

  // Ends the first run's world and starts a fresh one within the same test, so both recordings
  // begin from the same state.
  TearDown();
  SetUp();
  PlayTroll(entry);
  constexpr int kPauseAt = 100, kPauseFrames = 75;
  // Recorded longer by the length of the pause. The last frame of the plain run, 899, becomes 974,
  // which is also the last index here, so no mark is cut off.
  const std::vector<Mark> paused = Record(900 + kPauseFrames, kPauseAt, kPauseFrames);
  std::vector<Mark> shifted;
  for (Mark m : plain) {
    // A mark at frame 40 stays where it is, while one at 130 moves to 205.
    if (m.frame >= kPauseAt) m.frame += kPauseFrames;
    shifted.push_back(m);
  }
  EXPECT_EQ(paused, shifted);
}

TEST_F(TrollControllerTest, ASmashWithNobodyInTheZoneSummonsInsteadEvenAfterASummons) {
  auto entry = TrollEntry(kSmash);
  entry.NumberOfLightAttacks = 3;
  entry.LightAttackCooldown = 1.0f;
  // Keeps the cycle's throw from landing within the eleven seconds watched.
  entry.HeavyAttackCooldown = 30.0f;
  PlayTroll(entry);
  bool smashShown = false;
  for (int f = 0; f < 30 * 11; ++f) {
    Frames(1);
    // Looked at in each frame, because a smash that started and was called off would be gone by
    // the end.
    smashShown = smashShown || Troll().TrollSkeleton->AnimationName() == "giant_smash";
  }
  // The opening smash and the cycle's three light attacks all found the zone empty.
  EXPECT_EQ(Played("gremlins"), 4);
  EXPECT_EQ(Played("troll smash"), 0);
  EXPECT_FALSE(smashShown);
}

TEST_F(TrollControllerTest, TheSmashKillsThePlayersUnitsInTheZoneAndShakesTheLevelButNotTheTroll) {
  PlayTroll(TrollEntry(kSmash));
  // Units are placed relative to the zone's centre, so the test holds wherever the level puts the
  // troll.
  const Vec3 centre = HitZoneCentre();
  // Held by Ref and not by plain reference, because the units killed here may be destroyed before
  // they are checked.
  std::vector<Ref<Unit>> friends, enemies, outside;
  for (float dx : {-0.5f, -0.2f}) friends.emplace_back(&Pacer(true, centre + Vec3(dx, 0.1f, 0.0f)));
  for (float dx : {0.3f, 0.6f}) enemies.emplace_back(&Pacer(false, centre + Vec3(dx, -0.1f, 0.0f)));
  // Two units to the left puts this one beyond the reach of the smash, showing that it is the zone
  // and not the side alone that decides who dies.
  outside.emplace_back(&Pacer(true, centre + Vec3(-2.0f, -0.2f, 0.0f)));
  const Vec3 trollAt = Troll().transform().position();
  bool shook = false, moved = false;
  // The shake and any movement of the troll are gathered over the whole attack, since both could
  // be over by the end. The wait ends once the smash has sounded and the troll is idle again.
  ASSERT_TRUE(RunUntil([&] {
    shook = shook || gm().LevelContainer->GetComponent<Animator>()->IsInState("Shake");
    moved = moved || Troll().transform().position() != trollAt;
    return Played("troll smash") == 1 && Troll().TrollSkeleton->AnimationName() == "giant_idle";
  }, 5.0f));
  Frames(2);
  // A killed unit may already be gone or still be lying dead, and both count. For the other two
  // groups a missing unit is a failure.
  for (auto& u : friends) EXPECT_TRUE(!u || u->dead) << "a friendly unit in the zone lives";
  for (auto& u : enemies) EXPECT_TRUE(u && !u->dead) << "an enemy unit in the zone died";
  for (auto& u : outside) EXPECT_TRUE(u && !u->dead) << "a unit outside the zone died";
  EXPECT_TRUE(shook);
  EXPECT_FALSE(moved);
  EXPECT_FALSE(Troll().HitZone->activeSelf());
  EXPECT_EQ(Played("gremlins"), 0);
}

TEST_F(TrollControllerTest, TheOpeningThrowAimsAtANeutralTowerAndDestroysIt) {
  PlayTroll(TrollEntry(kStone));
  ASSERT_TRUE(RunUntil([&] { return Troll().DangerZone->activeSelf(); }, 3.0f));
  // Copied, so that this tower can still be checked after the troll has moved on from it.
  Ref<GameObject> target = Troll().selectedTower;
  ASSERT_TRUE(target);
  EXPECT_TRUE(target->CompareTag("Neutral tower"));
  EXPECT_TRUE(LoggedStartingWith("st: ("));
  EXPECT_TRUE(LoggedStartingWith("stb: ("));
  // The zone stands on the marked tower's base all through the cooldown.
  EXPECT_EQ(Troll().DangerZone->transform.position(), Troll().selectedTowerBase->transform.position());
  ASSERT_TRUE(RunUntil([&] { return Played("troll boulder hit") == 1; }, 10.0f));
  Seconds(0.3f);
  EXPECT_FALSE(TowerExists(target));
  // One neutral tower is left, so the boulder took its target and nothing else.
  EXPECT_EQ(gm().NeutralTowersObj.size(), 1u);
  EXPECT_FALSE(Troll().Stone->activeSelf());
}

TEST_F(TrollControllerTest, TheCyclesThrowsHitFriendlyAndNeutralTowersButNeverEnemyOnes) {
  auto entry = TrollEntry(kSummon);
  // With no light attacks the cycle consists of throws alone, and the half-second cooldown makes
  // them follow each other quickly.
  entry.NumberOfLightAttacks = 0;
  entry.HeavyAttackCooldown = 0.5f;
  std::vector<LevelFile::TowerEntry> towers{TowerEntry(Side::Friendly, 0.0f, -5.0f, 10), TowerEntry(Side::Friendly, -2.6f, -5.0f, 10),
                                            TowerEntry(Side::Neutral, -2.5f, -1.5f, 5), TowerEntry(Side::Neutral, 2.5f, -1.5f, 5),
                                            TowerEntry(Side::Enemy, -2.6f, 4.5f, 5), TowerEntry(Side::Enemy, 2.6f, 4.5f, 5)};
  // With their attacks switched off, the towers keep the sides laid out here while the throws pick
  // among them.
  for (auto& t : towers) t.canAttack = false;
  PlayLevel(BossLevel(towers, {entry}));
  std::vector<std::string> tags;
  Ref<GameObject> last;
  RunUntil([&] {
    // A target is noted once, when it differs from the one before. Its tag is read at that moment,
    // before the boulder can destroy it.
    if (Troll().selectedTower && Troll().selectedTower != last) {
      last = Troll().selectedTower;
      tags.push_back(last->tag);
    }
    return tags.size() >= 3;
  }, 60.0f);
  // Three throws: the third would be the player's last tower, which ends the battle.
  EXPECT_EQ(tags.size(), 3u);
  for (const auto& tag : tags) EXPECT_NE(tag, "Enemy tower");
  EXPECT_EQ(Played("gremlins"), 1) << "no light attacks: only the opening summons";
}

TEST_F(TrollControllerTest, WithNoNeutralTowerTheOpeningThrowIsLeftOut) {
  PlayLevel(BossLevel({TowerEntry(Side::Friendly, 0.0f, -5.0f, 10)}, {TrollEntry(kStone)}));
  // An opening throw would sound about six seconds in, one to the aim and five to the throw, so by
  // now it would have been heard.
  Seconds(7.0f);
  EXPECT_EQ(Played("troll throw"), 0);
  EXPECT_FALSE(Troll().DangerZone->activeSelf());
  EXPECT_FALSE(Troll().selectedTower);
  // The cycle goes on: its throw aims at the player's tower.
  ASSERT_TRUE(RunUntil([&] { return Played("troll throw") == 1; }, 40.0f));
  ASSERT_TRUE(Troll().selectedTower);
  EXPECT_TRUE(Troll().selectedTower->CompareTag("Friendly tower"));
}

TEST_F(TrollControllerTest, WithNoTowerToAimAtTheCycleSkipsItsThrowsAndGoesOn) {
  auto entry = TrollEntry(kSummon);
  entry.LightAttackCooldown = 0.5f;
  entry.HeavyAttackCooldown = 0.5f;
  PlayTroll(entry);
  // The player keeps a soldier in the field but has no tower, and no neutral tower is left.
  Unit& walker = Pacer(true, {0.0f, -3.0f, 0.0f});
  // Only the manager's lists are emptied; the tower objects are not destroyed here.
  gm().FriendlyTowersObj.clear();
  gm().NeutralTowersObj.clear();
  // The opening summons, its five seconds' rest, then cycles of a light attack and a skipped throw.
  Seconds(12.0f);
  // Checked first, because the player's place in the battle hangs on this soldier and the later
  // checks mean little without it.
  ASSERT_FALSE(walker.dead);
  EXPECT_FALSE(GameplayManager::gameOver);
  EXPECT_EQ(Played("troll throw"), 0);
  EXPECT_GE(Played("gremlins"), 5) << "the light attacks went on";
}

TEST_F(TrollControllerTest, ACapturedTargetIsNotAimedAtAgainButTheBoulderStillKillsOnItsMark) {
  PlayTroll(TrollEntry(kStone));
  ASSERT_TRUE(RunUntil([&] { return Troll().DangerZone->activeSelf(); }, 3.0f));
  GameObject& target = *Troll().selectedTower;
  // The position is copied before the capture, since the old tower and its base do not outlast the
  // replacement.
  const Vec3 mark = Troll().selectedTowerBase->transform.position();
  // The player takes the marked neutral tower during the cooldown: a new tower stands in its place.
  ASSERT_EQ(gm().ReplaceTowerWithFriend(target), 0);
  Frames(2);
  EXPECT_EQ(Troll().DangerZone->transform.position(), mark) << "the mark stays where the old base stood";
  // The units are put on the mark only once the stone is in the air, so that they are standing
  // there when it comes down.
  ASSERT_TRUE(RunUntil([&] { return Troll().Stone->activeSelf(); }, 10.0f));
  Ref<Unit> friendOnMark = &Pacer(true, mark + Vec3(0.4f, -0.1f, 0.0f));
  // Unlike the smash, the boulder spares nobody on its mark, so an enemy unit is placed there too.
  Ref<Unit> enemyOnMark = &Pacer(false, mark + Vec3(-0.4f, -0.1f, 0.0f));
  ASSERT_TRUE(RunUntil([&] { return !Troll().Stone->activeSelf(); }, 5.0f));
  Seconds(0.5f);
  EXPECT_EQ(Played("troll boulder hit"), 0) << "nothing is destroyed";
  // The player's first tower and the captured one. The boulder must not hit a tower it did not aim
  // at.
  EXPECT_EQ(gm().FriendlyTowersObj.size(), 2u) << "the captured tower stands";
  EXPECT_TRUE(!friendOnMark || friendOnMark->dead);
  EXPECT_TRUE(!enemyOnMark || enemyOnMark->dead);
}

TEST_F(TrollControllerTest, KilledDuringAThrowTheBoulderVanishesAndTheTargetStands) {
  PlayTroll(TrollEntry(kStone));
  // An active stone means the boulder is in flight, so the troll dies between the throw and the
  // landing.
  ASSERT_TRUE(RunUntil([&] { return Troll().Stone->activeSelf(); }, 10.0f));
  Ref<GameObject> target = Troll().selectedTower;
  gm().AddTowerPair(0, BossAt().id);
  BossAt().Health = 1;
  BossAt().ArrowHit();
  EXPECT_TRUE(BossAt().Dead);
  EXPECT_FALSE(gm().TowerConnectionExists(0));
  // Checked with no frame in between: the stone and the zone must go as part of the death itself,
  // or the boulder might still land.
  EXPECT_FALSE(Troll().Stone->activeSelf());
  EXPECT_FALSE(Troll().DangerZone->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Troll().TrollSkeleton->AnimationName() == "giant_fall-idle"; }, 5.0f));
  EXPECT_TRUE(TowerExists(target));
  EXPECT_EQ(Played("troll boulder hit"), 0);
  EXPECT_EQ(Played("troll fall"), 1);
  EXPECT_TRUE(Logged("fall end"));
  // Time enough for further attacks to show. The count stays at the one throw made before the
  // death.
  Seconds(10.0f);
  EXPECT_EQ(Played("troll throw"), 1) << "a dead troll attacks no more";
}

TEST_F(TrollControllerTest, ABoulderLandingAfterTheBattleEndedBreaksNothing) {
  PlayTroll(TrollEntry(kStone));
  ASSERT_TRUE(RunUntil([&] { return Troll().Stone->activeSelf(); }, 10.0f));
  Ref<GameObject> target = Troll().selectedTower;
  // The flag is set directly, so the battle is over while the troll is alive and its boulder keeps
  // flying. The stone still comes down and is hidden, but its landing has no effect.
  GameplayManager::gameOver = true;
  ASSERT_TRUE(RunUntil([&] { return !Troll().Stone->activeSelf(); }, 5.0f));
  Seconds(0.5f);
  EXPECT_TRUE(TowerExists(target));
  EXPECT_EQ(Played("troll boulder hit"), 0);
}

TEST_F(TrollControllerTest, GremlinsBeingReleasedKeepComingAfterTheTrollDies) {
  auto entry = TrollEntry(kSummon);
  entry.NumberOfGremlinsToSpawn = 4;
  PlayTroll(entry);
  // The sound marks the start of the release, and the troll is killed right after it, while
  // gremlins are still due.
  ASSERT_TRUE(RunUntil([&] { return Played("gremlins") == 1; }, 3.0f));
  BossAt().Health = 1;
  BossAt().ArrowHit();
  Seconds(2.0f);
  int gremlins = 0;
  // Counts from the fixture's record of units seen, so a gremlin that has died since is included.
  // A home tower of -1 marks a unit that came from no tower.
  for (const auto& seen : seen_)
    if (seen.homeTower == -1) ++gremlins;
  EXPECT_EQ(gremlins, 4);
}

TEST_F(TrollControllerTest, EventsOtherThanTheTrollsOwnAreIgnored) {
  PlayTroll(TrollEntry(kSummon));
  TrollController& troll = Troll();
  // Names must match exactly: "Smash" differs from a real event only in its capital and "throw "
  // only in its trailing space.
  for (const char* name : {"", "udarac", "Smash", "throw "}) troll.OnAnimationEvent(name);
  EXPECT_FALSE(troll.smashHit || troll.smashStart || troll.smashEnd || troll.throwSound || troll.throwRelease ||
               troll.throwEnd || troll.fallHit || troll.fallEnd);
  // Pairs each event name with a pointer to the flag it must raise, so one loop can check them
  // all.
  const std::pair<const char*, bool TrollController::*> events[] = {
      {"sound-throw", &TrollController::throwSound}, {"throw", &TrollController::throwRelease},
      {"end-throw", &TrollController::throwEnd},     {"sound-smash", &TrollController::smashStart},
      {"smash", &TrollController::smashHit},         {"end-smash", &TrollController::smashEnd},
      {"fall", &TrollController::fallHit},           {"end-fall", &TrollController::fallEnd}};
  for (const auto& [name, flag] : events) {
    // Cleared first, so that a flag found raised can only have come from this event.
    troll.*flag = false;
    troll.OnAnimationEvent(name);
    EXPECT_TRUE(troll.*flag) << name;
  }
}

}  // namespace
