#pragma once
#include <filesystem>
#include <ostream>
#include <vector>

#include "content/ContentResult.h"
#include "content/LevelFile.h"
#include "content/LevelScreen.h"

// The shipped level files of the game: assets/levels/<device>/level_01.json, level_02.json … (regular
// levels, 0-based level number = file number − 1) and tutorial_1.json … tutorial_3.json (tutorial
// numbers 0 to 2), one folder per device type. It lists them, loads a device's whole set for the battle
// and checks every file of every device for the --check-levels command.
class LevelCatalog {
 public:
  static constexpr int kTutorialCount = 3;

  struct DeviceLevels {
    std::vector<LevelFile> regular;   // by 0-based level number
    std::vector<LevelFile> tutorial;  // by tutorial number
  };

  explicit LevelCatalog(std::filesystem::path assetDir = DefaultAssetDir());
  // The assets folder of this build.
  static std::filesystem::path DefaultAssetDir();

  std::filesystem::path DeviceFolder(ENUM_Device_Type device) const;
  std::filesystem::path RegularLevelFile(ENUM_Device_Type device, int levelNo) const;
  std::filesystem::path TutorialLevelFile(ENUM_Device_Type device, int tutNo) const;
  // How many regular levels the device folder holds: level_01.json, level_02.json … up to the first gap.
  int RegularLevelCount(ENUM_Device_Type device) const;

  // Every level of the device, validated; nothing at all if any file is bad or missing.
  ContentResult<DeviceLevels> LoadDevice(ENUM_Device_Type device) const;

  // Validates every level file of both devices and the tunables file, and checks that the set is
  // complete: the same regular levels on both devices, all tutorials, no stray files. Writes one line
  // per file and every fault, and returns 0 when all is well, 1 otherwise (an exit status).
  int Check(std::ostream& out) const;
  // The same over this build's assets.
  static int CheckLevels(std::ostream& out);

 private:
  std::vector<ContentError> CheckFolder(ENUM_Device_Type device) const;

  std::filesystem::path assetDir_;
};
