#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/TowerPermissions.h"

// The parsed contents of one level file: the level root's tag, its towers and its
// obstacles, in file order (which is the child order of the level, so towers are numbered in it).
// Positions are local to the level instance under the level container.
class LevelFile {
 public:
  enum class Side { Friendly, Enemy, Neutral };

  struct TowerEntry {
    Side side = Side::Neutral;
    float x = 0.0f;
    float y = 0.0f;
    int unitCount = 0;
    // Preset upgrade visuals: tower1/tower2, shield1/shield2, archer1/archer2 shown from the start.
    int towerLevel = 0;
    int shieldLevel = 0;
    int archerLevel = 0;
    // Only the enemy AI reads it; absent means the enemy template's value.
    std::optional<bool> canAttack;
    // Absent flags keep the template's value.
    std::optional<bool> isInteractable;
    std::optional<bool> isSelectable;
    std::optional<bool> isDragable;
    std::optional<bool> isUpgradeable;
    std::optional<bool> isHoldable;
    std::optional<bool> isTutorialTower;

    TowerPermissions PermissionsOver(const TowerPermissions& templateValues) const;
    bool CanAttackOver(bool templateValue) const { return canAttack.value_or(templateValue); }
  };

  struct ObstacleEntry {
    float x = 0.0f;
    float y = 0.0f;
  };

  struct PointEntry {
    float x = 0.0f;
    float y = 0.0f;
  };

  // A boss (the troll) with the values a level sets on it. Positions and sizes are level-local; the
  // hit zone is placed relative to the boss, the danger zone's outline relative to the tower base it
  // marks.
  struct BossEntry {
    float x = 0.0f;
    float y = 0.0f;
    int health = 1;
    int StartAttack = 0;  // 0 SmashGround, 1 SummonGremlins, 2 LaunchStone
    int NumberOfLightAttacks = 0;
    float LightAttackCooldown = 0.0f;
    float HeavyAttackCooldown = 0.0f;
    int NumberOfGremlinsToSpawn = 0;
    std::vector<PointEntry> spawners;
    float throwSpeed = 1.0f;
    float bigSize = 1.0f;
    PointEntry hitZone;
    float hitZoneRadius = 1.0f;
    std::vector<PointEntry> dangerZone;
  };

  // The names of the troll's opening attacks as level files write them, by value.
  static constexpr const char* kAttackNames[] = {"SmashGround", "SummonGremlins", "LaunchStone"};

  std::string file;  // the name the file was loaded under, for messages
  std::string tag;   // "Standard level" or "Boss level"
  std::vector<TowerEntry> towers;
  std::vector<ObstacleEntry> obstacles;
  std::vector<BossEntry> bosses;  // "Boss level" only

  int CountSide(Side side) const;

  // The scene tag of a tower of that side: "Friendly tower", "Enemy tower", "Neutral tower".
  static const char* SideTag(Side side);
  // The side's name as written in level files: "friendly", "enemy", "neutral".
  static const char* SideName(Side side);
};
