#pragma once
#include "platform/core/Component.h"

// Starts one battle straight away, for `towerhold --level N` and the headless runner: waits for the
// game resources, leaves the start screen, loads the battle scene next to the base scene and loads
// the level or tutorial.
class LevelLauncher : public Component {
 public:
  int level = 0;
  bool tutorial = false;

  void Start() override;

 private:
  Routine Launch();
};
