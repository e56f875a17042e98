#include "content/AssetDir.h"

#include <cstdlib>
#include <system_error>

#include "platform/system/ExecutablePath.h"

namespace {
std::filesystem::path& Overridden() {
  static std::filesystem::path folder;
  return folder;
}

bool HoldsAssets(const std::filesystem::path& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_regular_file(folder / "tunables.json", ec);
}
}  // namespace

std::vector<std::filesystem::path> AssetDir::Candidates() {
  std::vector<std::filesystem::path> places;
  if (!Overridden().empty()) places.push_back(Overridden());
  if (const char* env = std::getenv(kEnvironmentVariable); env && *env) places.emplace_back(env);
  if (const std::filesystem::path exe = ExecutablePath::Folder(); !exe.empty()) {
    places.push_back((exe / TOWERHOLD_INSTALLED_ASSETS).lexically_normal());
    places.push_back(exe / "assets");
  }
  places.emplace_back(TOWERHOLD_ASSET_DIR);
  return places;
}

std::filesystem::path AssetDir::Find() {
  // A folder the player named (option or environment) wins even when it is wrong: the load's
  // message then names it, rather than the game quietly playing other levels.
  if (!Overridden().empty()) return Overridden();
  if (const char* env = std::getenv(kEnvironmentVariable); env && *env) return env;
  const std::vector<std::filesystem::path> places = Candidates();
  for (const auto& place : places)
    if (HoldsAssets(place)) return place;
  return places.front();
}

void AssetDir::Override(std::filesystem::path folder) { Overridden() = std::move(folder); }
