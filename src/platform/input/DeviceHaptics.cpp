/*
 * Drives the first SDL haptic device that can rumble, and does nothing if none is found.
 */
#include "platform/input/DeviceHaptics.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace {
constexpr float kStrength = 0.6f;  // of the motor's full strength: a nudge, not an alarm
}

DeviceHaptics::DeviceHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;  // no haptic support here: stay silent
  subsystem_ = true;
  // Tries the devices in turn and closes each one that cannot rumble, so at most one stays open.
  for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      device_ = haptic;
    } else {
      SDL_HapticClose(haptic);
    }
  }
  if (device_) Log::Info(std::string("Vibration through ") + SDL_HapticName(SDL_HapticIndex(device_)));
}

DeviceHaptics::~DeviceHaptics() {
  // The device is closed while its subsystem still runs.
  if (device_) SDL_HapticClose(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool DeviceHaptics::available() const { return device_ != nullptr; }

void DeviceHaptics::Vibrate(int milliseconds) {
  // A negative length must stop here: cast to Uint32, -1 becomes 4294967295, SDL's value for an
  // endless effect.
  if (!device_ || milliseconds <= 0) return;
  if (SDL_HapticRumblePlay(device_, kStrength, static_cast<Uint32>(milliseconds)) != 0)
    Log::Warning(std::string("Vibration failed: ") + SDL_GetError());
}
