/*
 * Translates a building type into the matching GameResources accessor, so callers can treat the
 * buildings alike. The class keeps no state of its own: its switches read and write the
 * GameResources passed in, and the time functions at the end build on them. FullWaitSeconds picks
 * a wait by level, SecondsRemaining uses it as a ceiling when reading, and CapTimeToUnlock writes
 * that ceiling into the stored due time. A new building needs a case in each switch.
 */
#include "menu_ui/BuildingState.h"

#include <algorithm>

#include "persistence/GameResources.h"

namespace {
// Costs returns a reference, so its fallback must be an object that outlives the call.
const std::vector<int> kNoCosts;
}  // namespace

int BuildingState::Level(const GameResources& res, BuildingType type) {
  switch (type) {
    case BuildingType::GoldMine: return res.GoldMineLevel();
    case BuildingType::CrystalMine: return res.CrystalMineLevel();
    case BuildingType::Barracs: return res.BarracsLevel();
    case BuildingType::ArcherTower: return res.ArcherTowerLevel();
    case BuildingType::MageTower: return res.MageTowerLevel();
    case BuildingType::HeroTower: return res.HeroTowerLevel();
  }
  // Reached only by a value outside the enumerators, such as a number cast to BuildingType.
  return 0;
}

// Stores the level as given, without checking it against MaxLevel. A type outside the enumerators
// changes nothing.
void BuildingState::SetLevel(GameResources& res, BuildingType type, int level) {
  switch (type) {
    case BuildingType::GoldMine: return res.SetGoldMineLevel(level);
    case BuildingType::CrystalMine: return res.SetCrystalMineLevel(level);
    case BuildingType::Barracs: return res.SetBarracsLevel(level);
    case BuildingType::ArcherTower: return res.SetArcherTowerLevel(level);
    case BuildingType::MageTower: return res.SetMageTowerLevel(level);
    case BuildingType::HeroTower: return res.SetHeroTowerLevel(level);
  }
}

bool BuildingState::Upgrading(const GameResources& res, BuildingType type) {
  switch (type) {
    case BuildingType::GoldMine: return res.UpgradingGoldMine();
    case BuildingType::CrystalMine: return res.UpgradingCrystalMine();
    case BuildingType::Barracs: return res.UpgradingBarracs();
    case BuildingType::ArcherTower: return res.UpgradingArcherTower();
    case BuildingType::MageTower: return res.UpgradingMageTower();
    case BuildingType::HeroTower: return res.UpgradingHeroTower();
  }
  return false;
}

void BuildingState::SetUpgrading(GameResources& res, BuildingType type, bool upgrading) {
  switch (type) {
    case BuildingType::GoldMine: return res.SetUpgradingGoldMine(upgrading);
    case BuildingType::CrystalMine: return res.SetUpgradingCrystalMine(upgrading);
    case BuildingType::Barracs: return res.SetUpgradingBarracs(upgrading);
    case BuildingType::ArcherTower: return res.SetUpgradingArcherTower(upgrading);
    case BuildingType::MageTower: return res.SetUpgradingMageTower(upgrading);
    case BuildingType::HeroTower: return res.SetUpgradingHeroTower(upgrading);
  }
}

DateTime BuildingState::TimeToUnlock(const GameResources& res, BuildingType type) {
  switch (type) {
    case BuildingType::GoldMine: return res.TimeToUnlockGoldMine();
    case BuildingType::CrystalMine: return res.TimeToUnlockCrystalMine();
    case BuildingType::Barracs: return res.TimeToUnlockBarracs();
    case BuildingType::ArcherTower: return res.TimeToUnlockArcherTower();
    case BuildingType::MageTower: return res.TimeToUnlockMageTower();
    case BuildingType::HeroTower: return res.TimeToUnlockHeroTower();
  }
  return {};
}

// Stores the due time unchanged; holding it within the full wait is left to CapTimeToUnlock.
void BuildingState::SetTimeToUnlock(GameResources& res, BuildingType type, DateTime due) {
  switch (type) {
    case BuildingType::GoldMine: return res.SetTimeToUnlockGoldMine(due);
    case BuildingType::CrystalMine: return res.SetTimeToUnlockCrystalMine(due);
    case BuildingType::Barracs: return res.SetTimeToUnlockBarracs(due);
    case BuildingType::ArcherTower: return res.SetTimeToUnlockArcherTower(due);
    case BuildingType::MageTower: return res.SetTimeToUnlockMageTower(due);
    case BuildingType::HeroTower: return res.SetTimeToUnlockHeroTower(due);
  }
}

// Hands out the table itself rather than a copy, so the reference must not be kept longer than the
// table exists.
const std::vector<int>& BuildingState::Costs(const GameResources& res, BuildingType type) {
  switch (type) {
    case BuildingType::GoldMine: return res.GoldMineCost;
    case BuildingType::CrystalMine: return res.CrystalMineCost;
    case BuildingType::Barracs: return res.BarracsCost;
    case BuildingType::ArcherTower: return res.ArcherCost;
    case BuildingType::MageTower: return res.MageCost;
    case BuildingType::HeroTower: return res.HeroTowerCost;
  }
  // The empty table makes MaxLevel 0 for an unknown type.
  return kNoCosts;
}

// The names are string literals, so the returned pointer stays valid for the whole run.
const char* BuildingState::Key(BuildingType type) {
  switch (type) {
    case BuildingType::GoldMine: return "gold_mine";
    case BuildingType::CrystalMine: return "crystal_mine";
    case BuildingType::Barracs: return "barracs";
    case BuildingType::ArcherTower: return "archer_tower";
    case BuildingType::MageTower: return "mage_tower";
    case BuildingType::HeroTower: return "hero_tower";
  }
  return "";
}

int BuildingState::FullWaitSeconds(const GameResources& res, BuildingType type) {
  const auto& waits = res.WaitToUnlockBuildingUpgrade;
  // With no waits configured only the extra second is left; the clamp below also needs at least
  // one entry.
  if (waits.empty()) return 1;
  // Levels past the table use its last entry: with three waits, level 5 reads index 2.
  const int level = std::clamp(Level(res, type), 0, static_cast<int>(waits.size()) - 1);
  // A table entry of 60 gives 61.
  return waits[static_cast<std::size_t>(level)] + 1;
}

// With a full wait of 61, a due time 90 seconds ahead reads as 61 and one 5 seconds past reads as
// -5. Only the result is limited; the stored time stays as it is.
double BuildingState::SecondsRemaining(const GameResources& res, BuildingType type) {
  const TimeSpan left = TimeToUnlock(res, type).ToUniversalTime() - DateTime::UtcNow();
  return std::min(left.TotalSeconds(), static_cast<double>(FullWaitSeconds(res, type)));
}

// The limit follows the current level, so raising the level first would apply the next level's
// wait. At 12:00:00 UTC with a wait of 61 seconds, a due time of 12:05:00 becomes 12:01:01, while
// 12:00:30 is kept and gives false.
bool BuildingState::CapTimeToUnlock(GameResources& res, BuildingType type) {
  const DateTime latest = DateTime::UtcNow().AddSeconds(FullWaitSeconds(res, type));
  if (TimeToUnlock(res, type).ToUniversalTime() <= latest) return false;
  SetTimeToUnlock(res, type, latest);
  return true;
}
