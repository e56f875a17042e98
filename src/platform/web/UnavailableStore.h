#pragma once
#include "platform/cloud/ObjectStore.h"

class MainThreadQueue;

// The object store of the browser build: the cloud copy needs the installed game (its HTTP and
// signing backends are desktop libraries). Every call answers on the main thread, as a real store
// does, with an error that says so.
class UnavailableStore : public ObjectStore {
 public:
  static constexpr const char* kReason = "the cloud copy needs the installed game";

  explicit UnavailableStore(MainThreadQueue& mainThread) : mainThread_(mainThread) {}

  void GetObject(std::string bucket, std::string key, std::function<void(GetObjectResult)> done) override;
  void PutObject(std::string bucket, std::string key, std::string content, std::string contentType,
                 std::function<void(PutObjectResult)> done) override;
  void ListBuckets(std::function<void(ListBucketsResult)> done) override;
  void ListObjects(std::string bucket, std::function<void(ListObjectsResult)> done) override;
  void DeleteObjects(std::string bucket, std::vector<std::string> keys,
                     std::function<void(DeleteObjectsResult)> done) override;

 private:
  template <class Result>
  void Refuse(std::function<void(Result)> done);

  MainThreadQueue& mainThread_;
};
