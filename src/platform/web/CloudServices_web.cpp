#include "platform/cloud/CloudServices.h"
#include "platform/cloud/StaticCredentials.h"
#include "platform/web/UnavailableStore.h"

// The browser build signs nothing: no credentials are fetched, and the store says why it cannot help.
std::shared_ptr<CredentialsProvider> CloudServices::CreateCredentials(const CloudSettings&) {
  return std::make_shared<StaticCredentials>("", "");
}

std::unique_ptr<ObjectStore> CloudServices::CreateStore(const CloudSettings&, std::shared_ptr<CredentialsProvider>,
                                                        MainThreadQueue& mainThread) {
  return std::make_unique<UnavailableStore>(mainThread);
}
