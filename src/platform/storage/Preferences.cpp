/*
 * Keeps integer settings in a map that mirrors one JSON file in the data folder. Public calls go
 * through Loaded, which reads the file on first use or after the folder changes; a change then
 * goes to Write, which rewrites the whole file. Write needs the folder's lock. When the lock or
 * the write fails, the change stays in memory with the dirty flag set, and a later change or Save
 * tries again.
 */
#include "platform/storage/Preferences.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/FileStore.h"

namespace {

struct Store {
  std::optional<std::filesystem::path> loadedFrom;  // empty until first use
  std::map<std::string, int, std::less<>> values;
  // Set while memory holds a change that the file does not.
  bool dirty = false;
  bool foundDamaged = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

const bool kReset = StaticReset::Add([] { TheStore() = Store{}; });

// "unreadable-<ticks>": a name of its own for every damaged file kept aside.
std::string AsideTag() { return "unreadable-" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count()); }

// All or nothing: in {"a": 1, "b": 2.5} the second value is no integer, so "a" is dropped as well
// and the file is moved aside.
std::map<std::string, int, std::less<>> Parse(const std::filesystem::path& path, const std::string& text,
                                             bool& damaged) {
  std::map<std::string, int, std::less<>> values;
  const auto corrupt = [&](const std::string& why) {
    // Kept aside, as a damaged profile is: the next write would otherwise replace it for good.
    damaged = true;
    const auto aside = FileStore::MoveAside(path, AsideTag());
    Log::Error("Preferences file '" + path.string() + "' is corrupt (" + why + "); starting with empty preferences" +
               (aside ? ", the file is kept as '" + aside->string() + "'" : ""));
    return std::map<std::string, int, std::less<>>{};
  };
  // The false turns exceptions off, so bad text gives a discarded value to test instead.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return corrupt("not valid JSON");
  if (!doc.is_object()) return corrupt("expected a JSON object of integers");
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_number_integer()) return corrupt("the value of \"" + key + "\" is not an integer");
    // Read as a wider type so the range can be checked before narrowing: 3000000000 is an integer
    // but exceeds INT_MAX.
    const auto n = value.get<long long>();
    if (n < INT_MIN || n > INT_MAX) return corrupt("the value of \"" + key + "\" is out of the 32-bit range");
    values[key] = static_cast<int>(n);
  }
  return values;
}

// Loads on first use and again whenever the data folder has changed.
Store& Loaded() {
  Store& s = TheStore();
  const auto path = DataFolder::File(Preferences::kFileName);
  if (s.loadedFrom == path) return s;
  // Replaces the whole store, flags included, so nothing from the previous folder carries over.
  s = Store{};
  s.loadedFrom = path;
  if (path) {
    // Tells an oversized file from a missing one: both give no text, but a missing file leaves the
    // map empty without counting as damage.
    bool tooLarge = false;
    if (const auto text = AtomicFile::ReadLimited(*path, Preferences::kMaxBytes, tooLarge)) s.values = Parse(*path, *text, s.foundDamaged);
    else if (tooLarge) Parse(*path, "", s.foundDamaged);
  }
  return s;
}

bool Write(Store& s) {
  if (!s.loadedFrom) return false;
  // The folder belongs to the game that took it first; a second game's settings last only for its run.
  if (std::string why; !DataFolderLock::Acquire(why)) {
    // Lives outside Store, so a reset does not repeat the warning; a different reason is still
    // reported.
    static std::string told;  // said once a run, as the profile's refusal is
    if (told != why) Log::Warning("Preferences are not saved: " + why);
    told = why;
    // Lets Save try again later, when the lock may have become free.
    s.dirty = true;
    return false;
  }
  // Starts as an object so that an empty map is written as {}; a default json value would be
  // written as null, which Parse rejects.
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : s.values) doc[key] = value;
  s.dirty = !AtomicFile::Write(*s.loadedFrom, doc.dump(2) + "\n");
  return !s.dirty;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const Store& s = Loaded();
  const auto it = s.values.find(key);
  return it == s.values.end() ? defaultValue : it->second;
}

void Preferences::SetInt(std::string_view key, int value) {
  Store& s = Loaded();
  s.values[std::string(key)] = value;
  Write(s);
}

bool Preferences::HasKey(std::string_view key) {
  const Store& s = Loaded();
  return s.values.find(key) != s.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  const auto it = s.values.find(key);
  // An absent key changes nothing, so the file is not rewritten.
  if (it == s.values.end()) return;
  s.values.erase(it);
  Write(s);
}

void Preferences::DeleteAll() {
  Store& s = Loaded();
  s.values.clear();
  Write(s);
}

bool Preferences::FoundDamaged() { return Loaded().foundDamaged; }

bool Preferences::Save() {
  Store& s = Loaded();
  // With no change pending this succeeds without touching the disk.
  return !s.dirty || Write(s);
}
