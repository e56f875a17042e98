#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The folder that holds the level files and the tunables. Looked up in this order, the first that
// holds a tunables.json winning:
//   1. the folder given with --assets (Override),
//   2. the environment variable TOWERHOLD_ASSETS,
//   3. ../share/towerhold beside the executable (an installed game: /usr/bin/towerhold finds
//      /usr/share/towerhold),
//   4. assets/ beside the executable,
//   5. the source tree the program was built from (a developer's build and its tests).
class AssetDir {
 public:
  static constexpr const char* kEnvironmentVariable = "TOWERHOLD_ASSETS";

  // The folder found, or the first candidate when none holds the assets (loading then fails with a
  // message naming the file it looked for).
  static std::filesystem::path Find();
  // Every place looked at, in order, for messages and --help.
  static std::vector<std::filesystem::path> Candidates();
  // A folder given on the command line; empty clears it.
  static void Override(std::filesystem::path folder);
};
