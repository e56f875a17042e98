#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/cloud/S3Client.h"
#include "platform/cloud/StaticCredentials.h"
#include "platform/core/MainThreadQueue.h"
#include "support/MainThreadWait.h"

// An S3 client with static keys pointed at a local endpoint, and a way to wait for one completion.
class CloudTestClient {
 public:
  explicit CloudTestClient(const std::string& endpoint, S3ClientSettings settings = Fast()) {
    settings.endpoint = endpoint;
    settings.pathStyle = true;
    client = std::make_unique<S3Client>(
        settings, std::make_shared<StaticCredentials>("S3RVER", "S3RVER"), queue);
  }

  // Short timeouts and a near-zero backoff: failures end quickly and retries do not slow the tests.
  static S3ClientSettings Fast() {
    S3ClientSettings s;
    s.connectTimeout = std::chrono::milliseconds(2000);
    s.totalTimeout = std::chrono::milliseconds(5000);
    s.retry.firstBackoff = std::chrono::milliseconds(1);
    return s;
  }

  // Issues a call through `issue(done)` and runs the queue until its completion arrives.
  template <class Result, class Issue>
  Result Await(Issue issue) {
    std::optional<Result> got;
    issue([&](Result r) { got = std::move(r); });
    if (!MainThreadWait::Until(queue, [&] { return got.has_value(); })) {
      ADD_FAILURE() << "the completion never arrived";
      Result none;
      none.error = CloudError::Make(CloudError::Kind::Timeout, "no completion");
      return none;
    }
    return std::move(*got);
  }

  MainThreadQueue queue;
  std::unique_ptr<S3Client> client;
};
