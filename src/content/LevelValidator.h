#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentResult.h"
#include "content/JsonReader.h"
#include "content/LevelFile.h"
#include "content/LevelScreen.h"

// Reads a level file and checks it before the battle may use it: the schema (known fields only, every
// required field present, the right types, values within the balancing tables), the sides a level
// needs, and the layout on every screen of its device type (towers and obstacles inside the camera
// view with their footprints, no two towers' footprints touching, no obstacle on a tower or its
// entrance, every tower reachable from the first one). A file with any fault gives no level at all,
// so the game refuses to start it rather than running a broken one.
class LevelValidator {
 public:
  enum class Kind {
    Regular,   // a numbered level: at least one friendly and, on a standard level, one enemy tower
    Tutorial,  // a tutorial level: exactly one friendly, one neutral and one enemy tower
  };

  LevelValidator(ENUM_Device_Type device, Kind kind);

  // `file` names the file in messages.
  ContentResult<LevelFile> Parse(std::string_view text, const std::string& file) const;
  // Reads the file from disk; messages name it by its path as given.
  ContentResult<LevelFile> Load(const std::filesystem::path& path) const;

 private:
  using Json = JsonReader::Json;

  ContentResult<LevelFile> Check(JsonReader& reader, const std::optional<Json>& root) const;
  void ReadRoot(JsonReader& reader, const Json& root, LevelFile& level) const;
  void ReadTower(JsonReader& reader, const Json& value, const std::string& path, LevelFile& level) const;
  void ReadObstacle(JsonReader& reader, const Json& value, const std::string& path, LevelFile& level) const;
  // In LevelValidator_bosses.cpp.
  void ReadBoss(JsonReader& reader, const Json& value, const std::string& path, LevelFile& level) const;
  void CheckSides(JsonReader& reader, const LevelFile& level) const;
  // In LevelValidator_layout.cpp. A fault that shows on several screens is reported once.
  class LayoutFaults;
  void CheckLayout(JsonReader& reader, const LevelFile& level) const;
  bool CheckInsideView(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen,
                       const std::vector<LevelScreen>& screens) const;
  bool CheckOverlaps(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen) const;
  void CheckReachable(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen) const;
  bool CheckBossesInsideView(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen,
                             const std::vector<LevelScreen>& screens) const;
  bool CheckBossOverlaps(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen) const;
  // Marks the bosses' footprints as blocked ground, in the flood's cell array.
  void MarkBosses(const LevelFile& level, const LevelScreen& screen, std::vector<char>& blocked) const;
  // After the flood from towers[0]: every boss's entrance and every spawn point must have been reached.
  void CheckBossesReached(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen,
                          const std::vector<char>& reached) const;
  // The HUD's safe area: on every screen of the device type, each tower's
  // flag must stay below the HUD's top band (the balance bar, or the boss's health) and its garrison
  // badge above the bottom band (Pause, the level caption, Settings), as HudLayout places them. The
  // message names the tower (`towers[3].y`), the first screen shape where it fails and the positions
  // that are clear on every screen of the device type.
  void CheckClearOfHud(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen,
                       const std::vector<LevelScreen>& screens) const;

  ENUM_Device_Type device_;
  Kind kind_;
};
