#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// Runs `command` (a headless game that writes its state to `stateFile`, its output sent elsewhere by
// the command itself) and reads that state back. `status` is the exit status, -1 when it did not exit
// normally; the state is null when the file is missing or not JSON.
struct HeadlessState {
  int status = -1;
  nlohmann::json state;

  static HeadlessState Run(const std::string& command, const std::filesystem::path& stateFile);
};
