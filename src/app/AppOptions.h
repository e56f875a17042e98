#pragma once
#include <string>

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
  bool help = false;

  void Declare(CommandLine& commandLine);
};
