#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The persistent data folder: the profile, the preferences and the analytics logs live here.
// By default `$XDG_DATA_HOME/towerhold`, else `~/.local/share/towerhold`; the command line's
// `--data-dir` (and tests) set another one. The folder is created on first use.
class DataFolder {
 public:
  // The folder, created if missing (a failure to create it is logged; the path is returned anyway).
  static std::filesystem::path Path();
  // Replaces the folder for the rest of the run; an empty path goes back to the default.
  // Not reset by a new World: it is a setting of the run, not game state.
  static void SetPath(std::filesystem::path folder);
  static std::filesystem::path DefaultPath();

  // A file directly inside the folder. Names that could leave it ("/", "..", empty) are refused
  // with a Log line, and nothing is returned.
  static std::optional<std::filesystem::path> File(std::string_view name);
  static bool IsValidName(std::string_view name);

  // File operations by name, inside the folder. Write is atomic (see AtomicFile).
  static bool Exists(std::string_view name);
  static std::optional<std::string> Read(std::string_view name);
  static bool Write(std::string_view name, std::string_view bytes);
  // True when the file is gone afterwards (also when it never existed).
  static bool Delete(std::string_view name);
};
