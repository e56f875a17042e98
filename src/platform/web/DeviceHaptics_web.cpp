#include <emscripten.h>

#include "platform/input/DeviceHaptics.h"

// The browser's vibration API, where the browser has one (phones' browsers mostly; desktops ignore it).

DeviceHaptics::DeviceHaptics() = default;

DeviceHaptics::~DeviceHaptics() = default;

bool DeviceHaptics::available() const {
  return EM_ASM_INT({ return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0; }) != 0;
}

void DeviceHaptics::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  EM_ASM({
    if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate($0);
  }, milliseconds);
}
