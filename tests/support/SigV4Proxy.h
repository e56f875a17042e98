#pragma once
#include <atomic>
#include <string>

#include "support/LoopbackHttpServer.h"

// A verifying front for the local S3 server, which takes any signature: every request's AWS Signature
// Version 4 is recomputed with the known secret (SigV4Check) and only a correctly signed request is
// passed on to `targetUrl`; any other is answered 403 SignatureDoesNotMatch, as the real service does.
// Loopback only.
class SigV4Proxy {
 public:
  SigV4Proxy(std::string targetUrl, std::string secretKey);

  std::string url() const { return server_.url(); }
  // Requests refused for their signature so far.
  int refused() const { return refused_; }
  int passed() const { return passed_; }

 private:
  LoopbackHttpServer::Response Answer(const LoopbackHttpServer::Request& request);

  const std::string target_;
  const std::string secret_;
  std::atomic<int> refused_{0};
  std::atomic<int> passed_{0};
  LoopbackHttpServer server_;  // last: it answers from its own thread as soon as it exists
};
