/*
 * Chooses the credentials provider from the settings and builds the S3 client that shares
 * ownership of it.
 */
#include "platform/cloud/CloudServices.h"

#include "platform/cloud/StaticCredentials.h"

std::shared_ptr<CredentialsProvider> CloudServices::CreateCredentials(const CloudSettings& settings) {
  // One key alone is enough to choose static keys, so a half-set pair does not fall back to the
  // identity pool.
  if (settings.UsesStaticKeys())
    return std::make_shared<StaticCredentials>(settings.accessKeyId, settings.secretAccessKey);
  return std::make_shared<IdentityPoolCredentials>(settings.PoolSettings());
}

std::unique_ptr<ObjectStore> CloudServices::CreateStore(const CloudSettings& settings,
                                                        std::shared_ptr<CredentialsProvider> credentials,
                                                        MainThreadQueue& mainThread) {
  return std::make_unique<S3Client>(settings.ClientSettings(), std::move(credentials), mainThread);
}
