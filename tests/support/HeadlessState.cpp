/*
 * Deletes any old state file before the run, so a crash can't pass off an earlier state as new.
 */
#include "support/HeadlessState.h"

#include <sys/wait.h>

#include <cstdlib>
#include <system_error>

#include "support/FileText.h"

HeadlessState HeadlessState::Run(const std::string& command, const std::filesystem::path& stateFile) {
  std::error_code ec;
  std::filesystem::remove(stateFile, ec);
  HeadlessState run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  // With exceptions off, bad or empty text gives a discarded value, turned into null below.
  run.state = nlohmann::json::parse(FileText(stateFile), nullptr, false);
  if (run.state.is_discarded()) run.state = nullptr;
  return run;
}
