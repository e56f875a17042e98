#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// The full-screen fader. Its animator plays "FadeOut" and "FadeIn"; the end of each animation calls
// the matching finish operation, which tells whoever waits for the screen to be dark or clear again.
class DimmBehaviour : public Component {
 public:
  using DimmEvent = Event;
  static inline DimmEvent fadedOut;
  static inline DimmEvent fadedIn;

  void FadeOutFinish();
  void FadeInFinish();
};
