/*
 * Hands out the same stored key pair on every call, or a Credentials error when either half is
 * empty.
 */
#include "platform/cloud/StaticCredentials.h"

CredentialsResult StaticCredentials::Get(const std::atomic<bool>& /*stop*/) {
  CredentialsResult result;
  if (credentials_.accessKeyId.empty() || credentials_.secretAccessKey.empty())
    result.error = CloudError::Make(CloudError::Kind::Credentials, "the access key id or the secret key is empty");
  else
    result.credentials = credentials_;
  return result;
}
