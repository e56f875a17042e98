#pragma once
#include "content/LevelFile.h"
#include "content/Tunables.h"

class GameObject;
class World;

// The boss side of a level template: the troll with its health, hover area and health label, and
// beside it under the level root its hit zone, danger zone, boulder and gremlin spawn points (kept off
// the troll itself so that none of them rides on the troll's physics body).
class BossTemplates {
 public:
  static constexpr const char* kGremlin = "Gremlin";

  static void Register(World& world, const Tunables& tunables);
  static void BuildTroll(GameObject& levelRoot, const LevelFile::BossEntry& entry);

 private:
  static void BuildGremlin(GameObject& root, const Tunables& tunables);
};
