#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentResult.h"
#include "content/LevelFile.h"
#include "content/TowerPermissions.h"
#include "gameplay/UpgradeCosts.h"

// The asset values of the battle scene and its object templates that the game's rules leave open:
// prices, easing frames, unit and arrow timing, collider sizes, ranges, template flags. They live in
// assets/tunables.json (schema and reasons in the README) and are read once at start-up; a bad file is
// refused with a message naming the file and the field.
class Tunables {
 public:
  struct Battle {
    float towerDistToScale1 = 0.0f;  // drag arrow length (world units) at which its shaft has Y scale 1
    UpgradeCosts costs;
  };
  // Side flags preset on a tower template (and on the level towers built from it).
  struct SideTemplate {
    bool isFriendly = false;
    bool isEnemy = false;
  };
  struct TowerSettings {
    int StepsForFillUpdate = 0;
    float entryRadius = 0.0f;  // the entry trigger's radius, tower-local units
    TowerPermissions permissions;
    SideTemplate friendlyTemplate;
    SideTemplate enemyTemplate;
    SideTemplate neutralTemplate;
    bool enemyCanAttack = false;  // the enemy template's AI acts
  };
  struct Body {
    std::string type;
    float gravityScale = 0.0f;
    bool fixedRotation = false;
    float linearDamping = 0.0f;
    float density = 0.0f;
    float friction = 0.0f;
    float restitution = 0.0f;
  };
  struct UnitSettings {
    float moveTime = 0.0f;
    float unitScale = 0.0f;
    float colliderRadius = 0.0f;  // unit-local units
    Body body;
  };
  struct PointerSettings {
    float unmovedDistance = 0.0f;  // screen pixels
  };
  struct ArcherSettings {
    float archer1Range = 0.0f;  // collider-local units
    float archer2Range = 0.0f;
    std::vector<std::string> lineOfSightLayers;
  };
  struct ArrowSettings {
    float moveTime = 0.0f;
    float colliderRadius = 0.0f;
  };

  // How loud each kind of sound is made (LUFS of the clip at full volume, see SoundBank).
  struct SoundLevels {
    float feedback = 0.0f;  // the frequent small answers to play: clicks, blows, steps into a tower
    float event = 0.0f;     // moments of a battle or the menu: a capture, an upgrade, a boulder
    float fanfare = 0.0f;   // the rare big ones: a won or lost battle, the troll's fall
    float music = 0.0f;     // the tracks, a margin under every kind of effect
  };
  // The boss buttons' giants on the level map.
  struct MapSettings {
    float stompIntervalLowerBound = 0.0f;  // seconds between rounds of stomps
    float stompIntervalUpperBound = 0.0f;
    int stompsPerRound = 0;
  };
  // The shop's one offer: crystals traded for coins.
  struct ShopSettings {
    int crystalsPerTrade = 0;
    int coinsPerTrade = 0;
  };

  Battle battle;
  TowerSettings tower;
  UnitSettings unit;
  PointerSettings pointer;
  ArcherSettings archer;
  ArrowSettings arrow;
  SoundLevels sound;
  MapSettings map;
  ShopSettings shop;

  // The layer names the line-of-sight list may use.
  static const std::vector<std::string_view>& LayerNames();
  // assets/tunables.json of this build.
  static std::filesystem::path DefaultPath();

  // `file` names the file in messages.
  static ContentResult<Tunables> Parse(std::string_view text, const std::string& file);
  static ContentResult<Tunables> Load(const std::filesystem::path& path);
};
