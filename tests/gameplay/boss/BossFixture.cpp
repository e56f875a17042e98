/*
 * Builds boss levels in code and gives tests short ways to reach the troll, its Boss component and
 * its hit zone. TrollEntry supplies the values, BossLevel adds bosses to an ordinary level, and
 * PlayTroll or PlayQuietTroll starts it. The accessors read the manager's boss list, so a level
 * must be playing before they are called.
 */
#include "gameplay/boss/BossFixture.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/Boss.h"
#include "gameplay/boss/TrollController.h"
#include "platform/core/GameObject.h"

LevelFile::BossEntry BossFixture::TrollEntry(int startAttack) {
  LevelFile::BossEntry boss;
  boss.x = 0.0f;
  boss.y = 3.4f;
  boss.health = 20;
  boss.StartAttack = startAttack;
  boss.NumberOfLightAttacks = 1;
  boss.LightAttackCooldown = 30.0f;
  boss.HeavyAttackCooldown = 2.0f;
  boss.NumberOfGremlinsToSpawn = 0;
  boss.spawners = {{-1.8f, 2.4f}};
  boss.throwSpeed = 2.0f;
  boss.bigSize = 1.8f;
  boss.hitZone = {0.0f, -1.5f};
  boss.hitZoneRadius = 1.3f;
  boss.dangerZone = {{-0.8f, -0.5f}, {0.8f, -0.5f}, {0.8f, 0.5f}, {-0.8f, 0.5f}};
  return boss;
}

LevelFile BossFixture::BossLevel(std::vector<LevelFile::TowerEntry> towers, std::vector<LevelFile::BossEntry> bosses) {
  LevelFile level = Level(std::move(towers));
  level.tag = "Boss level";
  level.bosses = std::move(bosses);
  return level;
}

void BossFixture::PlayTroll(const LevelFile::BossEntry& entry) {
  PlayLevel(BossLevel({TowerEntry(Side::Friendly, 0.0f, -5.0f, 10), TowerEntry(Side::Neutral, -2.5f, -1.5f, 5),
                       TowerEntry(Side::Neutral, 2.5f, -1.5f, 5)},
                      {entry}));
}

void BossFixture::PlayQuietTroll() {
  auto entry = TrollEntry(1);  // SummonGremlins, with no gremlins to summon
  entry.LightAttackCooldown = 60.0f;
  PlayTroll(entry);
}

TrollController& BossFixture::Troll(int index) const {
  // `at` throws on an index with no boss, so a wrong index fails loudly.
  return *gm().Bosses.at(static_cast<std::size_t>(index))->GetComponent<TrollController>();
}

Boss& BossFixture::BossAt(int index) const { return *gm().Bosses.at(static_cast<std::size_t>(index))->GetComponent<Boss>(); }

Unit& BossFixture::Pacer(bool friendly, Vec3 at) {
  std::vector<Vec3> path;
  // Nodes alternate 0.03 to either side of `at`, so after the first each step is 0.06 long and the
  // unit never stands still until its 200 nodes run out.
  for (int i = 0; i < 200; ++i) path.push_back(at + Vec3(i % 2 == 0 ? 0.03f : -0.03f, 0.0f, 0.0f));
  return SpawnUnit(friendly, at, std::move(path));
}

Vec3 BossFixture::HitZoneCentre() const { return Troll().HitZone->transform.position(); }
