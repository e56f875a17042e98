#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/cloud/CloudWorker.h"
#include "platform/cloud/CredentialsProvider.h"
#include "platform/cloud/HttpTransfer.h"
#include "platform/cloud/ObjectStore.h"

class MainThreadQueue;

struct S3ClientSettings {
  // "scheme://host[:port]"; empty means the public service of `region`.
  std::string endpoint;
  std::string region = "eu-central-1";
  // Path style puts the bucket in the path (http://host/bucket/key), as local servers want; virtual-host
  // style puts it in the host name (https://bucket.host/key).
  bool pathStyle = false;
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{15000};
  RetryPolicy retry;
};

// The S3 REST protocol over libcurl with Signature Version 4. Calls run one after the other on a worker
// thread; completions are posted to the main-thread queue and never run after the client is destroyed.
//
// An object key may hold "{identityId}", replaced by the pool identity of the signing keys, so that a
// bucket policy can give every identity its own key prefix.
class S3Client : public ObjectStore {
 public:
  static constexpr const char* kIdentityPlaceholder = "{identityId}";

  S3Client(S3ClientSettings settings, std::shared_ptr<CredentialsProvider> credentials, MainThreadQueue& mainThread);
  ~S3Client() override;

  void GetObject(std::string bucket, std::string key, std::function<void(GetObjectResult)> done) override;
  void PutObject(std::string bucket, std::string key, std::string content, std::string contentType,
                 std::function<void(PutObjectResult)> done) override;
  void ListBuckets(std::function<void(ListBucketsResult)> done) override;
  void ListObjects(std::string bucket, std::function<void(ListObjectsResult)> done) override;
  void DeleteObjects(std::string bucket, std::vector<std::string> keys,
                     std::function<void(DeleteObjectsResult)> done) override;

  // Percent-encodes an object key for the request path the way S3 signs it: every byte but the
  // unreserved A-Z a-z 0-9 - . _ ~ and the "/" separator.
  static std::string EncodeKey(std::string_view key);
  // The request URL of an object ("" key: the bucket itself), `query` already in canonical order.
  std::string Url(std::string_view bucket, std::string_view key, std::string_view query = {}) const;
  // Empty when the bucket name can be put into a URL, otherwise why not.
  static std::string CheckBucketName(std::string_view bucket);

 private:
  template <class Result>
  void Run(std::function<Result(const std::atomic<bool>&)> work, std::function<void(Result)> done);
  // Checks a key and fills in the identity placeholder; not ok when the key cannot be used.
  CloudError PrepareKey(std::string& key, const std::atomic<bool>& stop) const;
  // Signs and sends one request with retries; an error answer becomes the S3 error it carries.
  HttpResponse Send(HttpRequest request, const std::atomic<bool>& stop, CloudError& error) const;

  const S3ClientSettings settings_;
  const std::shared_ptr<CredentialsProvider> credentials_;
  MainThreadQueue& mainThread_;
  std::string scheme_;  // "https://"
  std::string host_;    // "s3.eu-central-1.amazonaws.com" or "127.0.0.1:4568"
  // Read only on the main thread: false once the client is gone, so queued completions are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  CloudWorker worker_;  // last: joined first, while everything its jobs use still exists
};
