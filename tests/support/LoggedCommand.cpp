/*
 * Runs a command through the shell and, only when it fails, reads its log back for the message.
 */
#include "support/LoggedCommand.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <sys/wait.h>

LoggedCommand LoggedCommand::Run(const std::string& command, const std::filesystem::path& log) {
  // Errors are redirected after the output, so they follow it into the file.
  const std::string logged = command + " >'" + log.string() + "' 2>&1";
  const int raw = std::system(logged.c_str());
  LoggedCommand result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (result.ok()) return result;
  constexpr std::size_t kLines = 20;
  std::deque<std::string> last;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    last.push_back(line);
    // Keeps a sliding window: of 25 lines, 6 to 25 remain.
    if (last.size() > kLines) last.pop_front();
  }
  result.tail = "exit status " + std::to_string(result.status) + ", last lines of " + log.string() + ":\n";
  for (const std::string& line : last) result.tail += line + "\n";
  return result;
}
