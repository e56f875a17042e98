#pragma once

class BattleContent;
class World;

// Builds the battle scene "Gameplay": the battle manager with its containers, the drag arrow, the
// countdown and the HUD.
class BattleScene {
 public:
  static constexpr const char* kName = "Gameplay";
  static void Build(World& world, const BattleContent& content);
};
