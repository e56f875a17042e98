#pragma once
#include "platform/cloud/CredentialsProvider.h"

// Fixed keys, for a local S3-compatible server or a developer's own bucket.
class StaticCredentials : public CredentialsProvider {
 public:
  explicit StaticCredentials(AwsCredentials credentials) : credentials_(std::move(credentials)) {}
  CredentialsResult Get(const std::atomic<bool>& stop) override;

 private:
  const AwsCredentials credentials_;
};
