#pragma once

struct AppOptions;
class BattleContent;
class World;

// The program: reads the command line, makes the World, builds the first scene and runs the window,
// the headless loop or the headless battle runner. Returns the exit status: 0, 1 when the window or a
// requested screenshot failed, 2 for a bad command line (after printing the usage) or bad content.
class App {
 public:
  static int Run(int argc, char** argv);

 private:
  static int RunWorld(const AppOptions& options, const BattleContent* battle);
};
