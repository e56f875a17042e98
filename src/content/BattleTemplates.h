#pragma once
#include <functional>
#include <string>

#include "content/LevelFile.h"
#include "content/Tunables.h"

class GameObject;
class World;

// The battle's object templates, built in code the way a scene editor would lay them out.
// Tower layout: child 0 the body sprite, child 1 the base, child 2 the six upgrade visuals
// (tower1, tower2, shield1, shield2, archer1, archer2), then the selection ring, the archer with its
// range, the garrison display and the upgrade wheel.
class BattleTemplates {
 public:
  // Template names. The friendly tower is called "Human tower", so a capture's copy is "Human tower(Clone)".
  static constexpr const char* kFriendTower = "Human tower";
  static constexpr const char* kEnemyTower = "Enemy tower";
  static constexpr const char* kNeutralTower = "Neutral tower";
  static constexpr const char* kFriendUnit = "Friendly unit";
  static constexpr const char* kEnemyUnit = "Enemy unit";
  static constexpr const char* kRubble = "Tower rubble";
  static constexpr const char* kArrow = "Arrow";
  static constexpr const char* kObstacle = "Obstacle";

  // A tower's art reaches from its garrison badge, centred kGarrisonY below the tower's position, up to
  // the tip of its flag at kTowerTop (tower-local units, which are level-local units).
  static constexpr float kBodyY = 0.2f;
  static constexpr float kTowerTop = kBodyY + 0.75f;  // the body sprite is 1.5 units tall, the flag at its top
  static constexpr float kGarrisonY = -0.75f;

  // Physics layers, in the order of the tunables' layer names.
  static int Layer(std::string_view name);

  static void Register(World& world, const Tunables& tunables);
  // Registers a level template under `name` that builds the level's root with its towers and obstacles,
  // then hands the root to `finish` (a tutorial puts its script and messages on it).
  static void RegisterLevel(World& world, const std::string& name, const LevelFile& level, const Tunables& tunables,
                            std::function<void(GameObject& root)> finish = {});
  // A soldier of either side; the gremlins of the boss are built on it.
  static void BuildUnit(GameObject& root, bool friendly, const Tunables& tunables);

 private:
  static void BuildTower(GameObject& root, LevelFile::Side side, const Tunables& tunables);
  static void BuildRubble(GameObject& root);
  static void BuildArrow(GameObject& root, const Tunables& tunables);
  static void BuildObstacle(GameObject& root);
};
