/*
 * Divides the screen's shorter side by its longer one and compares the result with a fixed limit.
 */
#include "helpers/DeviceTypeChecker.h"

#include <algorithm>

#include "platform/core/Screen.h"

namespace {
constexpr float kMaxPhoneRatio = 0.6f;
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() { return GetDeviceTypeFor(Screen::width, Screen::height); }

ENUM_Device_Type DeviceTypeChecker::GetDeviceTypeFor(int widthPixels, int heightPixels) {
  const int shorter = std::min(widthPixels, heightPixels);
  const int longer = std::max(widthPixels, heightPixels);
  // Leaving here keeps the division below from ever seeing a zero longer side.
  if (shorter <= 0) return ENUM_Device_Type::Tablet;
  const float ratio = static_cast<float>(shorter) / static_cast<float>(longer);
  // The limit itself counts as a phone: 1200 by 2000 gives 0.6.
  return ratio <= kMaxPhoneRatio ? ENUM_Device_Type::Phone : ENUM_Device_Type::Tablet;
}
