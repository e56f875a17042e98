#pragma once
#include <functional>

class World;

// The program: reads the command line, makes the World, builds the first scene and runs the window or
// the headless loop. Returns the exit status: 0, 1 when the window or a requested screenshot failed,
// 2 for a bad command line (after printing the usage).
class App {
 public:
  using SceneBuilder = std::function<void(World&)>;
  static int Run(int argc, char** argv, const SceneBuilder& buildScene);
};
