#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

class Button;

// Gives the button on its object the click sound.
class ButtonAudio : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

  void Click();

 private:
  Ref<Button> button_;
  Event::Token token_ = 0;
};
