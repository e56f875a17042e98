#pragma once
#include "platform/cloud/CredentialsProvider.h"

// Fixed keys, for a local S3-compatible server or a developer's own bucket.
class StaticCredentials : public CredentialsProvider {
 public:
  StaticCredentials(std::string accessKeyId, std::string secretAccessKey) {
    credentials_.accessKeyId = std::move(accessKeyId);
    credentials_.secretAccessKey = std::move(secretAccessKey);
  }
  CredentialsResult Get(const std::atomic<bool>& stop) override;

 private:
  AwsCredentials credentials_;
};
