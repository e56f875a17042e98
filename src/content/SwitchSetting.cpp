/*
 * Stores a switch as the integer 1 or 0 under the caller's key; on reading, any non-zero value
 * counts as on.
 */
#include "content/SwitchSetting.h"

#include "platform/storage/Preferences.h"

bool SwitchSetting::Load(const char* key, bool byDefault) { return Preferences::GetInt(key, byDefault ? 1 : 0) != 0; }

void SwitchSetting::Keep(const char* key, bool on) { Preferences::SetInt(key, on ? 1 : 0); }

std::string SwitchSetting::Caption(std::string_view name, bool on) { return std::string(name) + (on ? ": on" : ": off"); }
