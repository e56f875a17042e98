#pragma once
#include <filesystem>

// Where the running program lives. An installed game finds its data beside its executable
// (bin/../share/towerhold), wherever the package or the player put it.
class ExecutablePath {
 public:
  // The folder that holds the executable, or empty when the system cannot tell.
  static std::filesystem::path Folder();
};
