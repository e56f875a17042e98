#pragma once
#include <memory>

#include "platform/cloud/CloudSettings.h"

class MainThreadQueue;

// Builds the real outside services from the settings: static keys when they are set (a local
// server), otherwise the identity pool; and the S3 client that signs with them.
class CloudServices {
 public:
  static std::shared_ptr<CredentialsProvider> CreateCredentials(const CloudSettings& settings);
  static std::unique_ptr<ObjectStore> CreateStore(const CloudSettings& settings,
                                                  std::shared_ptr<CredentialsProvider> credentials,
                                                  MainThreadQueue& mainThread);
};
