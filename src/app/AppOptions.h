#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptedClicks.h"

class CommandLine;

// What the command line asked for. Declare() lists every option in one place; a new option is a
// field here and one declaration there.
struct AppOptions {
  static constexpr int kPhoneWidth = 540;
  static constexpr int kPhoneHeight = 960;
  static constexpr int kTabletWidth = 768;
  static constexpr int kTabletHeight = 1024;

  int width = kPhoneWidth;
  int height = kPhoneHeight;
  bool headless = false;
  int frames = 0;          // stop after this many frames; 0 runs until closed
  std::string screenshot;  // save the last frame here (BMP)
  std::string dataDir;     // empty: the default data folder
  std::string assetDir;    // empty: found beside the program (content/AssetDir.h)
  bool help = false;
  bool demo = false;       // the engine's demo scene instead of the game
  ScriptedClicks clicks;   // mouse clicks at set frames (window and headless loop)
  bool printFrames = false;  // the window prints "frame N" to stderr after frame N, so a test can wait for frames

  // A battle started directly (window or headless runner).
  int level = -1;          // 0-based regular level, as LoadLevel(N)
  int tutorial = -1;       // tutorial number
  std::string levelFile;   // a level file played as level 1
  std::string device;      // "phone" or "tablet"; empty: from the window's shape
  double seconds = 120.0;  // game seconds after the battle is first unpaused (headless, or a window playing --input)
  std::string input;       // gesture file, played headless or in the window
  std::string stateOut;    // headless: where the final state goes (empty: standard output)
  bool aiBoth = false;     // headless: the computer plays the player's towers too (balancing)
  std::optional<long long> seed;  // fixes the clock's tick count, so a run repeats exactly
  bool fromStart = false;  // headless: the run starts at start-up, not in a battle
  bool checkLevels = false;
  bool debugGrid = false;
  std::vector<std::string> cloudArgs;  // the cloud options as "--name=VALUE", read once the data folder is known  // draw the navigation grid and the last paths over the battle

  bool battle() const { return level >= 0 || tutorial >= 0 || !levelFile.empty(); }

  void Declare(CommandLine& commandLine);
  // What the options cannot mean together, or empty.
  std::string Conflicts() const;
};
