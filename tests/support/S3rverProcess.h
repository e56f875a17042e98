#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The S3-compatible test server (the npm package s3rver, installed by scripts/install-deps) as a child
// process on a free 127.0.0.1 port, with its data in a fresh temporary folder. Its default keys are
// "S3RVER" / "S3RVER". The constructor returns once the server answers; the destructor stops it.
class S3rverProcess {
 public:
  static constexpr const char* kAccessKeyId = "S3RVER";
  static constexpr const char* kSecretAccessKey = "S3RVER";
  static constexpr const char* kBucket = "towerhold-test";

  // Starts with the given buckets already made.
  explicit S3rverProcess(const std::vector<std::string>& buckets = {kBucket});
  ~S3rverProcess();
  S3rverProcess(const S3rverProcess&) = delete;
  S3rverProcess& operator=(const S3rverProcess&) = delete;

  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Why the server did not start (empty when it runs).
  const std::string& failure() const { return failure_; }
  // Ends the server now (for tests of a server that went away); the port then refuses connections.
  void Stop();

  static std::filesystem::path Executable();

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string failure_;
  std::filesystem::path folder_;
};
