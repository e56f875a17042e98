#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/cloud/CloudError.h"
#include "platform/cloud/CredentialsProvider.h"

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  bool sendBody = false;  // PUT and POST send `body`, even an empty one
  // When set ("aws:amz:<region>:<service>"), libcurl signs the request with AWS Signature Version 4
  // using `credentials`; the session token, if any, travels in x-amz-security-token.
  std::string sigv4Scope;
  AwsCredentials credentials;
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{15000};
};

struct HttpResponse {
  CloudError error;  // Transport, Timeout, Cancelled or BadReply (too large); ok when an answer arrived
  long status = 0;
  std::string body;
  std::string eTag;  // the ETag header of the answer, quotes included; empty when there was none
};

struct RetryPolicy {
  int maxAttempts = 3;                           // the first try included
  std::chrono::milliseconds firstBackoff{200};  // doubled after every retry
};

// One HTTP exchange over libcurl, blocking the calling (worker) thread. No credential ever leaves this
// class other than inside the signature and the token header.
class HttpTransfer {
 public:
  static constexpr std::size_t kMaxReplyBytes = 16u << 20;  // a reply beyond this is not ours

  static HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>& stop);

  // Repeats the request while `retryable` says the answer was a passing overload (5xx, throttling),
  // at most policy.maxAttempts times with a doubling pause between; transport failures and timeouts
  // are not repeated, so a dead or slow server costs one timeout, not several.
  static HttpResponse PerformWithRetry(const HttpRequest& request, const RetryPolicy& policy,
                                       const std::atomic<bool>& stop,
                                       const std::function<bool(const HttpResponse&)>& retryable);
};
