#pragma once
#include "platform/core/Component.h"

// Gives a button its click sound.
class ButtonAudio : public Component {
 public:
  void Click();
};
