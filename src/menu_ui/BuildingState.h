#pragma once
#include <string>
#include <vector>

#include "menu_ui/BuildingType.h"
#include "platform/time/DateTime.h"

class GameResources;

// One building's slice of the game state, reached by its type: its level, price table, running upgrade
// flag and due time. The panel, the timed upgrades and the castle pictures all go through it, so the
// six buildings are told apart in one place.
class BuildingState {
 public:
  static constexpr BuildingType kAll[] = {BuildingType::GoldMine,    BuildingType::CrystalMine, BuildingType::Barracs,
                                          BuildingType::ArcherTower, BuildingType::MageTower,   BuildingType::HeroTower};

  static int Level(const GameResources& res, BuildingType type);
  static void SetLevel(GameResources& res, BuildingType type, int level);
  static bool Upgrading(const GameResources& res, BuildingType type);
  static void SetUpgrading(GameResources& res, BuildingType type, bool upgrading);
  static DateTime TimeToUnlock(const GameResources& res, BuildingType type);
  static void SetTimeToUnlock(GameResources& res, BuildingType type, DateTime due);
  // The gold price of each next level; its length is the building's highest level.
  static const std::vector<int>& Costs(const GameResources& res, BuildingType type);
  static int MaxLevel(const GameResources& res, BuildingType type) { return static_cast<int>(Costs(res, type).size()); }
  // Only the barracks and the archer tower have timed upgrades and an effect in battle.
  static bool HasEffect(BuildingType type) { return type == BuildingType::Barracs || type == BuildingType::ArcherTower; }
  // "barracs", "archer_tower", ...: the building's name in analytics events and state dumps.
  static const char* Key(BuildingType type);

  // Seconds, with fractions, until a running upgrade is due (negative once it is overdue). Read in UTC,
  // so a time-zone or daylight-saving change moves nothing, and never more than the full wait of the
  // building's current level: a clock turned back cannot stretch an upgrade.
  static double SecondsRemaining(const GameResources& res, BuildingType type);
  // The full wait of an upgrade from the building's current level, with the extra second the
  // countdown hides.
  static int FullWaitSeconds(const GameResources& res, BuildingType type);
  // Pulls a due time that lies beyond now plus the full wait back to that; true when it did.
  static bool CapTimeToUnlock(GameResources& res, BuildingType type);
};
