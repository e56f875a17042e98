#pragma once
#include <mutex>
#include <string>

#include "platform/cloud/CredentialsProvider.h"
#include "platform/cloud/HttpTransfer.h"

struct IdentityPoolSettings {
  std::string identityPoolId;  // "<region>:<guid>", passed to the service unchanged
  std::string region = "eu-central-1";
  std::string endpoint;        // "scheme://host[:port]"; empty means the public service of `region`
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{15000};
  RetryPolicy retry;
  // Credentials are fetched anew this long before they expire.
  std::chrono::seconds refreshMargin{300};
};

// Anonymous credentials from an identity pool: GetId for an identity of the pool, then
// GetCredentialsForIdentity for temporary keys, both JSON over HTTPS. The identity and the keys are
// kept in memory and reused until shortly before the keys expire.
class IdentityPoolCredentials : public CredentialsProvider {
 public:
  explicit IdentityPoolCredentials(IdentityPoolSettings settings);
  CredentialsResult Get(const std::atomic<bool>& stop) override;

  std::string identityId() const;

 private:
  // One call of the service's JSON protocol; `target` is the operation name.
  CloudError Call(const std::string& target, const std::string& body, const std::atomic<bool>& stop,
                  std::string& reply) const;
  CloudError FetchIdentity(const std::atomic<bool>& stop);
  CloudError FetchCredentials(const std::atomic<bool>& stop);

  const IdentityPoolSettings settings_;
  std::string url_;
  mutable std::mutex mutex_;  // held across a fetch, so concurrent callers wait for one answer
  std::string identityId_;
  AwsCredentials cached_;
};
