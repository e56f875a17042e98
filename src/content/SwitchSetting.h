#pragma once
#include <string>
#include <string_view>

// A player's on/off choice in the settings, kept at once in the preferences (outside the profile, so
// the battle's recorded state never carries it) and read back at the next start.
class SwitchSetting {
 public:
  static bool Load(const char* key, bool byDefault);
  static void Keep(const char* key, bool on);
  // The switch's button caption: "<name>: on" or "<name>: off".
  static std::string Caption(std::string_view name, bool on);
};
