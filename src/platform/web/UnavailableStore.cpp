/*
 * Turns every store request into the same transport error: each override ignores its other
 * arguments and hands its callback to Refuse, which deduces the result type from it and posts the
 * answer.
 */
#include "platform/web/UnavailableStore.h"

#include "platform/core/MainThreadQueue.h"

template <class Result>
void UnavailableStore::Refuse(std::function<void(Result)> done) {
  // The task owns the callback and captures nothing of the store, so a waiting answer does not
  // depend on the store's lifetime.
  mainThread_.Post([done = std::move(done)] {
    Result result;
    result.error = CloudError::Make(CloudError::Kind::Transport, kReason);
    done(std::move(result));
  });
}

void UnavailableStore::GetObject(std::string, std::string, std::function<void(GetObjectResult)> done) {
  Refuse(std::move(done));
}
void UnavailableStore::PutObject(std::string, std::string, std::string, std::string,
                                 std::function<void(PutObjectResult)> done) {
  Refuse(std::move(done));
}
void UnavailableStore::ListBuckets(std::function<void(ListBucketsResult)> done) { Refuse(std::move(done)); }
void UnavailableStore::ListObjects(std::string, std::function<void(ListObjectsResult)> done) {
  Refuse(std::move(done));
}
void UnavailableStore::DeleteObjects(std::string, std::vector<std::string>, std::function<void(DeleteObjectsResult)> done) {
  Refuse(std::move(done));
}
