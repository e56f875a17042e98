#pragma once

// The device's vibration motor. The game reaches the one in use through Current(): the window build
// sets the device's own (DeviceHaptics), and wherever none is set (a device without a motor, the
// headless runner, tests) it is a silent one that does nothing. Vibrate returns at once; a buzz asked
// for while one runs replaces it.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Vibrate(int milliseconds) = 0;

  static Haptics& Current();
  // Replaces the motor for the rest of the run (none: back to the silent one). Not owned.
  static void SetCurrent(Haptics* haptics);
};
