#pragma once
#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "platform/cloud/CloudError.h"

// Keys to sign requests with. Never logged, never written to disk.
struct AwsCredentials {
  std::string accessKeyId;
  std::string secretAccessKey;
  std::string sessionToken;  // empty for long-lived keys
  std::optional<std::chrono::system_clock::time_point> expiration;
  std::string identityId;  // the pool identity the keys were issued to; empty for static keys
};

struct CredentialsResult {
  CloudError error;
  AwsCredentials credentials;
};

// Supplies credentials to the object store client. Called on the client's worker thread and may block
// on the network; implementations are thread-safe. `stop` turns true when the caller shuts down.
class CredentialsProvider {
 public:
  virtual ~CredentialsProvider() = default;
  virtual CredentialsResult Get(const std::atomic<bool>& stop) = 0;
};
