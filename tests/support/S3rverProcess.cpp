/*
 * Starts the server as a child process and learns its port from the log file the child writes,
 * since port 0 leaves the choice to the system. The constructor checks the executable, makes the
 * folder, forks and then polls the log; where it gives up, it leaves the reason in failure_. Stop
 * and the destructor rely on pid_, which is above zero only while there is a child to reap.
 */
#include "support/S3rverProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace {
constexpr auto kStartBound = std::chrono::seconds(20);  // node starts in well under a second
}

std::filesystem::path S3rverProcess::Executable() {
  if (const char* own = std::getenv("TOWERHOLD_S3RVER")) return own;
  return std::filesystem::path(TOWERHOLD_SOURCE_DIR) / ".tools/node/node_modules/.bin/s3rver";
}

S3rverProcess::S3rverProcess(const std::vector<std::string>& buckets) {
  const std::filesystem::path exe = Executable();
  if (access(exe.c_str(), X_OK) != 0) {
    failure_ = exe.string() + " is missing: run scripts/install-deps";
    return;
  }
  // mkdtemp replaces the X's in place, so the path must be a writable string. folder_ is set only
  // on success, which keeps the destructor from removing a folder that was not made.
  std::string pattern = (std::filesystem::temp_directory_path() / "towerhold-s3rver-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    failure_ = "cannot make a temporary folder";
    return;
  }
  folder_ = pattern;

  // The server's log goes to a file in the folder: a pipe nobody reads would stall or kill it.
  const std::filesystem::path data = folder_ / "data";
  const std::filesystem::path logFile = folder_ / "s3rver.log";
  std::filesystem::create_directory(data);
  // O_CLOEXEC closes this descriptor at exec, while the copies made by dup2 do not inherit the
  // flag and stay open as the server's output.
  const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (log < 0) {
    failure_ = "cannot write " + logFile.string();
    return;
  }
  std::vector<std::string> args = {exe.string(), "-d", data.string(), "-a", "127.0.0.1", "-p", "0"};
  for (const auto& bucket : buckets) {
    args.push_back("--configure-bucket");
    args.push_back(bucket);
  }
  // These pointers lead into the strings of args, so args must not change until execv has run.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    execv(argv[0], argv.data());
    // _exit skips the exit handlers and buffered output the child inherited from the test process.
    // The parent notices the ended child in the polling loop.
    _exit(127);
  }
  close(log);
  if (pid < 0) {
    failure_ = "cannot fork";
    return;
  }
  pid_ = pid;

  // The server prints "S3rver listening on 127.0.0.1:<port>" once it accepts connections.
  const std::regex listening(R"(listening on 127\.0\.0\.1:(\d+))");
  std::string said;
  std::smatch match;
  const auto deadline = std::chrono::steady_clock::now() + kStartBound;
  while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // The child is already reaped, so its number may be reused; -1 keeps Stop from signalling a
      // stranger.
      pid_ = -1;
      break;
    }
    std::ifstream in(logFile);
    said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (std::regex_search(said, match, listening)) port_ = std::stoi(match[1]);
  }
  if (port_ == 0) {
    failure_ = "s3rver did not start: " + said;
    Stop();
  }
}

void S3rverProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // SIGTERM gets about two seconds (100 rounds of 20 ms) before SIGKILL, after which the wait may
  // block because the child cannot refuse.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

S3rverProcess::~S3rverProcess() {
  Stop();
  std::error_code ec;
  // The server is stopped first so that it no longer writes here; the error_code form keeps a
  // failed removal from throwing out of the destructor.
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}
