#pragma once
#include <string>

#include "content/ContentResult.h"
#include "content/LevelCatalog.h"
#include "content/Tunables.h"

class World;

// Everything a battle needs that does not change between levels: the tunables, the level files of
// both devices and the templates built from them. Loaded once; a bad file stops the load with a message.
class BattleContent {
 public:
  Tunables tunables;
  LevelCatalog::DeviceLevels phone;
  LevelCatalog::DeviceLevels tablet;

  static ContentResult<BattleContent> Load();
  // Registers the object templates and one template per level.
  void RegisterTemplates(World& world) const;
  const LevelCatalog::DeviceLevels& Levels(ENUM_Device_Type device) const;
  // Plays the level file at `path` as the device's first level, or with `tutorial` >= 0 as that
  // tutorial's level under its script (for designers trying a level).
  ContentResult<bool> UseLevelFile(ENUM_Device_Type device, const std::filesystem::path& path, int tutorial = -1);

  static std::string LevelTemplate(ENUM_Device_Type device, int levelNo);
  static std::string TutorialTemplate(ENUM_Device_Type device, int tutNo);
};
