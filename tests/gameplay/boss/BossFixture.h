#pragma once
#include "gameplay/BattleFixture.h"

class Boss;
class TrollController;

// A boss level made in code: the player's tower at the bottom, neutral towers on either side of the
// way up, the troll at the top with its spawn points beside it. The troll's values are the test's.
class BossFixture : public BattleFixture {
 protected:
  using Side = LevelFile::Side;

  // A troll that does little unless told: a long light cooldown, no gremlins, a quick boulder.
  static LevelFile::BossEntry TrollEntry(int startAttack);
  static LevelFile BossLevel(std::vector<LevelFile::TowerEntry> towers, std::vector<LevelFile::BossEntry> bosses);
  // The friendly tower, two neutrals and one troll of `entry`.
  void PlayTroll(const LevelFile::BossEntry& entry);
  // A troll that only calls its gremlins at the start and then waits a minute before its next attack.
  void PlayQuietTroll();

  TrollController& Troll(int index = 0) const;
  ::Boss& BossAt(int index = 0) const;
  // A friendly unit pacing to and fro about `at` for a few seconds (a unit that stops walking is
  // removed by its watchdog).
  Unit& Pacer(bool friendly, Vec3 at);
  // The world position of the troll's hit zone.
  Vec3 HitZoneCentre() const;
};
