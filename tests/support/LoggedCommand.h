#pragma once
#include <filesystem>
#include <string>

// Runs a shell command with everything it prints going to `log`: the exit status (-1 when it did not
// exit normally) and, when that is not 0, the log's last lines for the test's failure message.
struct LoggedCommand {
  int status = -1;
  std::string tail;

  bool ok() const { return status == 0; }
  static LoggedCommand Run(const std::string& command, const std::filesystem::path& log);
};
