/*
 * Holds the motor in use as a plain pointer, with a do-nothing motor standing in for null.
 */
#include "platform/input/Haptics.h"

namespace {
class SilentHaptics final : public Haptics {
 public:
  void Vibrate(int) override {}
};

SilentHaptics silent;
Haptics* current = nullptr;
}  // namespace

Haptics& Haptics::Current() { return current ? *current : silent; }

void Haptics::SetCurrent(Haptics* haptics) { current = haptics; }
