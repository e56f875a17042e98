#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/cloud/CloudError.h"

// What the calls of an object store answer. `error.ok()` tells success; the other fields are filled
// only on success.
struct GetObjectResult {
  CloudError error;
  std::string content;
};
struct PutObjectResult {
  CloudError error;
  std::string eTag;
};
struct BucketInfo {
  std::string name;
  std::string creationDate;  // as the service writes it, ISO 8601
};
struct ListBucketsResult {
  CloudError error;
  std::vector<BucketInfo> buckets;
};
struct ListObjectsResult {
  CloudError error;
  std::vector<std::string> keys;
};
struct DeleteObjectsResult {
  CloudError error;
  std::vector<std::string> deleted;
  std::vector<std::string> failed;  // "key: Code message" for keys the service refused to delete
};

// An object store that speaks the S3 protocol. Every call returns at once; its completion runs later
// on the main thread (from the frame loop's queue), exactly once, unless the store is destroyed first.
class ObjectStore {
 public:
  virtual ~ObjectStore() = default;

  virtual void GetObject(std::string bucket, std::string key, std::function<void(GetObjectResult)> done) = 0;
  virtual void PutObject(std::string bucket, std::string key, std::string content, std::string contentType,
                         std::function<void(PutObjectResult)> done) = 0;
  virtual void ListBuckets(std::function<void(ListBucketsResult)> done) = 0;
  virtual void ListObjects(std::string bucket, std::function<void(ListObjectsResult)> done) = 0;
  virtual void DeleteObjects(std::string bucket, std::vector<std::string> keys,
                             std::function<void(DeleteObjectsResult)> done) = 0;
};
