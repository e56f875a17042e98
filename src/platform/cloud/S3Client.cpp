/*
 * Implements the S3 calls by packing each into a job for the worker thread and posting its result
 * to the main thread. Run is the shared frame: it executes the work, turns exceptions into errors
 * and delivers the completion. Inside the work, arguments are checked first, PrepareKey fills in
 * the identity, Url builds the address, and Send fetches credentials, signs and retries. An error
 * at one step skips the later ones and travels back in the result. The alive_ flag, shared with
 * posted completions, keeps them from running once the client is destroyed.
 */
#include "platform/cloud/S3Client.h"

#include <exception>

#include "platform/cloud/Digest.h"
#include "platform/cloud/S3Replies.h"
#include "platform/core/MainThreadQueue.h"

namespace {

constexpr std::size_t kMaxKeyBytes = 1024;  // the service's own limit

bool Retryable(const HttpResponse& response) {
  // Overload statuses are retried without reading the body. S3 also reports throttling and slow
  // uploads as 400 or 403, where the error code decides, so a plain AccessDenied is not repeated.
  if (response.status >= 500 || response.status == 429) return true;
  if (response.status != 400 && response.status != 403) return false;
  const std::string code = S3Replies::ErrorFrom(response.status, response.body).code;
  return code == "SlowDown" || code == "Throttling" || code == "ThrottlingException" ||
         code == "RequestLimitExceeded" || code == "RequestTimeout";
}

// A query value is signed with "/" encoded too, unlike a path.
std::string EncodeQueryValue(std::string_view value) {
  std::string out;
  // EncodeKey leaves "/" as the one reserved character, so it is replaced here: "a/b+c=" becomes
  // "a%2Fb%2Bc%3D". Continuation tokens can contain such characters.
  for (char ch : S3Client::EncodeKey(value)) out += ch == '/' ? std::string("%2F") : std::string(1, ch);
  return out;
}

CloudError CheckKey(std::string_view key) {
  if (key.empty()) return CloudError::Make(CloudError::Kind::Argument, "the object key is empty");
  // The limit counts bytes of the unencoded key, not characters; a key of exactly 1024 bytes
  // passes.
  if (key.size() > kMaxKeyBytes)
    return CloudError::Make(CloudError::Kind::Argument, "the object key is longer than 1024 bytes");
  return {};
}

}  // namespace

S3Client::S3Client(S3ClientSettings settings, std::shared_ptr<CredentialsProvider> credentials,
                   MainThreadQueue& mainThread)
    : settings_(std::move(settings)), credentials_(std::move(credentials)), mainThread_(mainThread) {
  // Reads settings_ because the parameter has already been moved from.
  std::string endpoint = settings_.endpoint.empty() ? "https://s3." + settings_.region + ".amazonaws.com"
                                                    : settings_.endpoint;
  while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
  const auto colon = endpoint.find("://");
  scheme_ = colon == std::string::npos ? "https://" : endpoint.substr(0, colon + 3);
  host_ = colon == std::string::npos ? endpoint : endpoint.substr(colon + 3);
}

// Completions already waiting in the main-thread queue hold their own share of the flag, so they
// can still read it after the client is gone, and then skip done.
S3Client::~S3Client() { *alive_ = false; }

std::string S3Client::EncodeKey(std::string_view key) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char would give a negative index into the hex digits
  // below.
  for (unsigned char ch : key) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' ||
        ch == '_' || ch == '~' || ch == '/') {
      out += static_cast<char>(ch);
    } else {
      // A space becomes "%20" and the UTF-8 bytes C3 A9 become "%C3%A9". The signature expects
      // uppercase digits. A "%" is encoded as well, so a key must be passed in unencoded form.
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

std::string S3Client::CheckBucketName(std::string_view bucket) {
  // An empty return means the name is accepted. Url inserts the name without encoding it, so the
  // characters allowed below must be ones a host name and a path can carry as they are.
  if (bucket.size() < 3 || bucket.size() > 63)
    return "bucket name \"" + std::string(bucket) + "\" must be 3 to 63 characters long";
  for (char ch : bucket)
    if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.'))
      return "bucket name \"" + std::string(bucket) + "\" may hold only a-z, 0-9, \"-\" and \".\"";
  return {};
}

std::string S3Client::Url(std::string_view bucket, std::string_view key, std::string_view query) const {
  // For bucket "saves" and key "a b" on host "h", path style gives "h/saves/a%20b" and the other
  // style "saves.h/a%20b". An empty bucket addresses the service root and the key is ignored. The
  // query is appended unchanged, so callers encode its values.
  std::string url = scheme_;
  if (bucket.empty())
    url += host_ + "/";
  else if (settings_.pathStyle)
    url += host_ + "/" + std::string(bucket) + "/" + EncodeKey(key);
  else
    url += std::string(bucket) + "." + host_ + "/" + EncodeKey(key);
  if (!query.empty()) url += "?" + std::string(query);
  return url;
}

template <class Result>
void S3Client::Run(std::function<Result(const std::atomic<bool>&)> work, std::function<void(Result)> done) {
  // The job owns everything it needs except the client itself, since the caller's arguments are
  // gone by the time it runs. It is mutable so that the completion can be moved onward instead of
  // copied.
  worker_.Enqueue([this, work = std::move(work), done = std::move(done), alive = alive_](
                      const std::atomic<bool>& stop) mutable {
    Result result;
    try {
      result = work(stop);
    } catch (const std::exception& e) {
      // Out of memory or a library's own failure: a failed call, never an end of the game.
      result = Result();
      result.error = CloudError::Make(CloudError::Kind::Transport, std::string("the call failed: ") + e.what());
    }
    if (stop) return;  // the client is going away; nobody waits for this answer
    // The stop test above cannot cover a client destroyed after the result was posted, so the flag
    // is tested again when the completion runs. The posted function does not capture the client.
    mainThread_.Post([alive, done = std::move(done), result = std::move(result)]() mutable {
      if (*alive) done(std::move(result));
    });
  });
}

CloudError S3Client::PrepareKey(std::string& key, const std::atomic<bool>& stop) const {
  const std::string placeholder = kIdentityPlaceholder;
  // Credentials are requested here just for keys that contain the placeholder; other keys go
  // straight to the length check.
  if (key.find(placeholder) != std::string::npos) {
    CredentialsResult creds = credentials_->Get(stop);
    if (!creds.error.ok()) return creds.error;
    // Static keys have no pool identity. Failing here keeps an object from being stored under a
    // name with a hole in it.
    if (creds.credentials.identityId.empty())
      return CloudError::Make(CloudError::Kind::Argument,
                              "the key names " + placeholder + " but the keys in use belong to no pool identity");
    for (auto at = key.find(placeholder); at != std::string::npos; at = key.find(placeholder, at))
      key.replace(at, placeholder.size(), creds.credentials.identityId);
  }
  // Checked after the replacement, because the inserted identity changes the length that the
  // service sees.
  return CheckKey(key);
}

HttpResponse S3Client::Send(HttpRequest request, const std::atomic<bool>& stop, CloudError& error) const {
  // Fetched once per Send, before the retry loop, so repeated tries use the same keys. On failure
  // nothing is sent and the returned response is empty.
  CredentialsResult creds = credentials_->Get(stop);
  if (!creds.error.ok()) {
    error = creds.error;
    return {};
  }
  request.sigv4Scope = "aws:amz:" + settings_.region + ":s3";
  request.credentials = std::move(creds.credentials);
  request.connectTimeout = settings_.connectTimeout;
  request.totalTimeout = settings_.totalTimeout;
  // S3 wants the payload hash as a header too; libcurl signs the same hash of the same body.
  request.headers.push_back("x-amz-content-sha256: " + Digest::Sha256Hex(request.body));
  HttpResponse response = HttpTransfer::PerformWithRetry(request, settings_.retry, stop, Retryable);
  // The error is written only on failure, so callers pass one that is ok and test it afterwards.
  // Redirects are not followed, so a 301 ends up as an error like a 404.
  if (!response.error.ok())
    error = response.error;
  else if (response.status < 200 || response.status >= 300)
    error = S3Replies::ErrorFrom(response.status, response.body);
  return response;
}

void S3Client::GetObject(std::string bucket, std::string key, std::function<void(GetObjectResult)> done) {
  Run<GetObjectResult>(
      [this, bucket = std::move(bucket), key = std::move(key)](const std::atomic<bool>& stop) mutable {
        GetObjectResult result;
        // A bad bucket name is reported before credentials are fetched or a request is built, but
        // still through the completion, like other errors.
        if (std::string bad = CheckBucketName(bucket); !bad.empty())
          result.error = CloudError::Make(CloudError::Kind::Argument, bad);
        else if (result.error = PrepareKey(key, stop); result.error.ok()) {
          HttpRequest request;
          request.url = Url(bucket, key);
          // The request keeps its defaults, a GET without a body. The content is taken over only
          // after a 2xx status, so an XML error document never passes for the object.
          HttpResponse response = Send(std::move(request), stop, result.error);
          if (result.error.ok()) result.content = std::move(response.body);
        }
        return result;
      },
      std::move(done));
}

void S3Client::PutObject(std::string bucket, std::string key, std::string content, std::string contentType,
                         std::function<void(PutObjectResult)> done) {
  Run<PutObjectResult>(
      [this, bucket = std::move(bucket), key = std::move(key), content = std::move(content),
       contentType = std::move(contentType)](const std::atomic<bool>& stop) mutable {
        PutObjectResult result;
        if (std::string bad = CheckBucketName(bucket); !bad.empty())
          result.error = CloudError::Make(CloudError::Kind::Argument, bad);
        else if (result.error = PrepareKey(key, stop); result.error.ok()) {
          HttpRequest request;
          request.method = "PUT";
          request.url = Url(bucket, key);
          request.body = content;
          // Set even for empty content, so that an empty object is sent as a PUT with a
          // zero-length body.
          request.sendBody = true;
          request.headers.push_back("Content-Type: " +
                                    (contentType.empty() ? std::string("application/octet-stream") : contentType));
          HttpResponse response = Send(std::move(request), stop, result.error);
          // A store answers a stored object with its ETag; a 200 without one came from something else
          // (a portal's login page, a proxy) and stored nothing.
          if (result.error.ok() && response.eTag.empty())
            result.error = CloudError::Make(CloudError::Kind::BadReply,
                                            "the answer has no ETag, so nothing was stored: " +
                                                S3Replies::Excerpt(response.body),
                                            response.status);
          else if (result.error.ok())
            result.eTag = response.eTag;
        }
        return result;
      },
      std::move(done));
}

void S3Client::ListBuckets(std::function<void(ListBucketsResult)> done) {
  Run<ListBucketsResult>(
      [this](const std::atomic<bool>& stop) {
        ListBucketsResult result;
        HttpRequest request;
        request.url = Url("", "");
        HttpResponse response = Send(std::move(request), stop, result.error);
        if (result.error.ok()) result.error = S3Replies::ParseBuckets(response.body, result.buckets);
        // A reply that fails during parsing may have filled part of the list, and a failed call
        // should not hand that out.
        if (!result.error.ok()) result.buckets.clear();
        return result;
      },
      std::move(done));
}

void S3Client::ListObjects(std::string bucket, std::function<void(ListObjectsResult)> done) {
  Run<ListObjectsResult>(
      [this, bucket = std::move(bucket)](const std::atomic<bool>& stop) {
        ListObjectsResult result;
        if (std::string bad = CheckBucketName(bucket); !bad.empty()) {
          result.error = CloudError::Make(CloudError::Kind::Argument, bad);
          return result;
        }
        // Empty for the first page. After a page is parsed, a nonempty token asks for the next
        // one: 2500 objects at S3's usual 1000 per page take three requests, and the third leaves
        // the token empty.
        std::string token;
        do {
          HttpRequest request;
          // Query parameters in the canonical (sorted) order the signature is computed over.
          request.url = Url(bucket, "",
                            token.empty() ? std::string("list-type=2")
                                          : "continuation-token=" + EncodeQueryValue(token) + "&list-type=2");
          HttpResponse response = Send(std::move(request), stop, result.error);
          if (result.error.ok()) result.error = S3Replies::ParseObjectsPage(response.body, result.keys, token);
        } while (result.error.ok() && !token.empty());
        // A failure on a later page drops the keys of the earlier ones too, so a caller never
        // takes a partial listing for the whole bucket.
        if (!result.error.ok()) result.keys.clear();
        return result;
      },
      std::move(done));
}

void S3Client::DeleteObjects(std::string bucket, std::vector<std::string> keys,
                             std::function<void(DeleteObjectsResult)> done) {
  Run<DeleteObjectsResult>(
      [this, bucket = std::move(bucket), keys = std::move(keys)](const std::atomic<bool>& stop) mutable {
        DeleteObjectsResult result;
        if (std::string bad = CheckBucketName(bucket); !bad.empty()) {
          result.error = CloudError::Make(CloudError::Kind::Argument, bad);
          return result;
        }
        // S3 accepts at most 1000 keys in one delete request, so larger sets must be split by the
        // caller.
        if (keys.empty() || keys.size() > 1000) {
          result.error = CloudError::Make(CloudError::Kind::Argument, "a delete takes 1 to 1000 keys");
          return result;
        }
        // The keys are completed in place before the request body is built from them. One bad key
        // fails the whole call, and nothing has been deleted at that point.
        for (auto& key : keys)
          if (result.error = PrepareKey(key, stop); !result.error.ok()) return result;
        HttpRequest request;
        request.method = "POST";
        // The "=" is kept although the parameter has no value, because the signature is computed
        // over the form "delete=".
        request.url = Url(bucket, "", "delete=");
        request.body = S3Replies::DeleteRequestBody(keys);
        request.sendBody = true;
        request.headers.push_back("Content-Type: application/xml");
        // Computed from the finished body; a change to the body after this line would make the
        // service reject the request.
        request.headers.push_back("Content-MD5: " + Digest::Md5Base64(request.body));
        HttpResponse response = Send(std::move(request), stop, result.error);
        // A 2xx answer can still list keys the service refused, so the parser gets the whole
        // result to record both groups.
        if (result.error.ok()) result.error = S3Replies::ParseDeleted(response.body, result);
        if (!result.error.ok()) result.deleted.clear();
        return result;
      },
      std::move(done));
}
