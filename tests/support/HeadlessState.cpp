#include "support/HeadlessState.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

HeadlessState HeadlessState::Run(const std::string& command, const std::filesystem::path& stateFile) {
  std::error_code ec;
  std::filesystem::remove(stateFile, ec);
  HeadlessState run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(stateFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  run.state = nlohmann::json::parse(text.str(), nullptr, false);
  if (run.state.is_discarded()) run.state = nullptr;
  return run;
}
