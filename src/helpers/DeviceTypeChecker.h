#pragma once
#include "helpers/ENUM_Device_Type.h"

// Tells phones from tablets by the screen's shape: a phone's shorter side is at most 0.6 of its longer
// side (16:9 gives 0.5625), anything squarer is a tablet (4:3 gives 0.75). Orientation does not matter.
class DeviceTypeChecker {
 public:
  // From the current screen size.
  static ENUM_Device_Type GetDeviceType();
  // From a size in pixels; a size without area counts as a tablet, the layout that fits most shapes.
  static ENUM_Device_Type GetDeviceTypeFor(int widthPixels, int heightPixels);
};
