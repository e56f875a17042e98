#pragma once
#include "platform/core/Component.h"

// Keeps a window as tall as what it shows: `heightWith` while `group` is shown, else `heightWithout`.
class SettingsWindowFit : public Component {
 public:
  Ref<GameObject> group;
  float heightWith = 0.0f;
  float heightWithout = 0.0f;

  void LateUpdate() override;
};
