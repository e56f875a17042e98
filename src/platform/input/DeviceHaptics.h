#pragma once
#include "platform/input/Haptics.h"

struct _SDL_Haptic;

// The device's own motor: SDL's haptic rumble on the first haptic device (a phone's vibrator, a game
// controller's motors); in the browser, navigator.vibrate. Without either it stays silent.
class DeviceHaptics final : public Haptics {
 public:
  DeviceHaptics();
  ~DeviceHaptics() override;
  DeviceHaptics(const DeviceHaptics&) = delete;
  DeviceHaptics& operator=(const DeviceHaptics&) = delete;

  // Whether there is a motor to drive.
  bool available() const;
  void Vibrate(int milliseconds) override;

 private:
  _SDL_Haptic* device_ = nullptr;
  bool subsystem_ = false;
};
