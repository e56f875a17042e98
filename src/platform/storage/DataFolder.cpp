/*
 * Settles which directory holds the game's data and confines file access by name to it. Path takes
 * the override or the default and creates the directory; File checks a name and appends it to
 * Path. Exists, Read, Write and Delete all go through File, so a refused name never reaches the
 * disk. The folder is worked out on every call, so a SetPath takes effect at the next one.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace {

// An empty path means that no override is set.
std::filesystem::path& Override() {
  static std::filesystem::path folder;
  return folder;
}

// Falls back to the user's password entry when HOME is unset or empty, and returns an empty path
// when neither gives a folder.
std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace

// With XDG_DATA_HOME=/srv/data the result is /srv/data/towerhold; with a relative value such as
// "data" the home folder is used instead.
std::filesystem::path DataFolder::DefaultPath() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "towerhold";
  const std::filesystem::path home = HomeFolder();
  if (home.empty()) {
    Log::Warning("No home folder found; keeping game data in './towerhold-data' (use --data-dir to choose)");
    return "towerhold-data";
  }
  return home / ".local" / "share" / "towerhold";
}

void DataFolder::SetPath(std::filesystem::path folder) { Override() = std::move(folder); }

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder = Override().empty() ? DefaultPath() : Override();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("Could not create the data folder '" + folder.string() + "': " + ec.message());
  }
  return folder;
}

// A NUL is refused because system calls stop at it and would open a shorter name than the one
// checked. Two dots are refused anywhere, so "a..b" fails too, while ".lock" passes.
bool DataFolder::IsValidName(std::string_view name) {
  return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> DataFolder::File(std::string_view name) {
  if (!IsValidName(name)) {
    Log::Error("Refused data file name '" + std::string(name) +
               "': a name must be non-empty and contain neither '/' nor '..'");
    return std::nullopt;
  }
  return Path() / std::string(name);
}

bool DataFolder::Exists(std::string_view name) {
  const auto path = File(name);
  std::error_code ec;
  // A directory of that name does not count, and the error code keeps the test from throwing.
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> DataFolder::Read(std::string_view name) {
  const auto path = File(name);
  if (!path) return std::nullopt;
  return AtomicFile::Read(*path);
}

bool DataFolder::Write(std::string_view name, std::string_view bytes) {
  const auto path = File(name);
  return path && AtomicFile::Write(*path, bytes);
}

bool DataFolder::Delete(std::string_view name) {
  const auto path = File(name);
  if (!path) return false;
  std::error_code ec;
  std::filesystem::remove(*path, ec);
  // Removing a missing file sets no error, so only a real failure ends here.
  if (ec) {
    Log::Error("Could not delete '" + path->string() + "': " + ec.message());
    return false;
  }
  return true;
}
