#pragma once
#include <string>
#include <string_view>

// The integer key-value store kept outside the profile ("saveDialogue", "isFirstTimeOpened").
// Stored as a small JSON object in the data folder. Every change is written at once, so a crash
// never loses one; Save() only retries a write that failed. A corrupt file is reported, kept aside
// under a name of its own and read as empty. The in-memory copy is dropped when a World is created and the data folder read again.
class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";
  static constexpr std::size_t kMaxBytes = 64u << 10;  // a few keys; anything larger is damage

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // True when the file was found damaged and set aside this run: its keys are lost, so an absent key
  // does not mean a first run.
  static bool FoundDamaged();
  // True when the file holds every change.
  static bool Save();
};
