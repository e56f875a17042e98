/*
 * Runs a blocking HTTP request on a fresh libcurl handle and turns the outcome into an
 * HttpResponse. Perform gives libcurl pointers to its own locals and to the caller's request and
 * stop flag, and the callbacks fill the body and the ETag through them while the transfer runs. An
 * answer with an HTTP error status still counts as delivered, so callers must look at status as
 * well as error. PerformWithRetry loops over Perform and lets its caller judge which answers
 * deserve another try.
 */
#include "platform/cloud/HttpTransfer.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <string_view>
#include <mutex>
#include <thread>

namespace {

void GlobalInit() {
  // Global setup must come before the first handle and is not thread-safe in every libcurl build,
  // so one thread does it while others wait here.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::string* body;
  bool tooLarge = false;
};

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Tested before appending, so the body never passes the limit: 16777216 bytes in total are
  // accepted, one more is not. The flag lets Perform tell this case from other write errors.
  if (transfer->body->size() + bytes > HttpTransfer::kMaxReplyBytes) {
    transfer->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  transfer->body->append(data, bytes);
  return bytes;
}

// Keeps the one header the game relies on: the ETag that tells an object was stored.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  const size_t bytes = size * count;
  // libcurl passes one header line per call, line end included and without a terminating NUL, so
  // the length must come from the arguments.
  std::string_view line(data, bytes);
  constexpr std::string_view kName = "etag:";
  if (line.size() > kName.size()) {
    bool named = true;
    for (size_t i = 0; i < kName.size() && named; ++i)
      named = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) == kName[i];
    if (named) {
      line.remove_prefix(kName.size());
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
      // The line ETag: "abc" leaves "abc", quotes included. A later ETag line replaces an earlier
      // one, and at most 256 bytes are kept.
      static_cast<std::string*>(user)->assign(line.substr(0, 256));
    }
  }
  // Lines of no interest must be reported as consumed too, since a different count aborts the
  // transfer.
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero result ends curl_easy_perform with CURLE_ABORTED_BY_CALLBACK, which Perform reports
  // as Cancelled.
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

HttpResponse HttpTransfer::Perform(const HttpRequest& request, const std::atomic<bool>& stop) {
  GlobalInit();
  HttpResponse response;
  if (stop) {
    response.error = CloudError::Make(CloudError::Kind::Cancelled, "the client is shutting down");
    return response;
  }
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    response.error = CloudError::Make(CloudError::Kind::Transport, "libcurl could not start a transfer");
    return response;
  }
  CURL* c = curl.get();
  char errorText[CURL_ERROR_SIZE] = {0};
  Transfer transfer{&response.body};

  std::unique_ptr<curl_slist, SlistDeleter> headers;
  auto addHeader = [&](const std::string& h) {
    curl_slist* grown = curl_slist_append(headers.get(), h.c_str());
    if (grown) {
      // The grown list still contains the old nodes, so ownership is given up before reset, which
      // would otherwise free them. After a failed append the old list stays owned.
      headers.release();
      headers.reset(grown);
    }
  };
  for (const auto& h : request.headers) addHeader(h);
  if (!request.sigv4Scope.empty() && !request.credentials.sessionToken.empty())
    addHeader("x-amz-security-token: " + request.credentials.sessionToken);

  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Without this libcurl may use signals for timeouts, which does not work in a program with
  // several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnWrite);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &response.eTag);
  // Progress reports are off by default, and OnProgress would then not be called.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &stop);
  if (request.sendBody) {
    // The explicit size allows zero bytes inside the body and an empty body. libcurl keeps the
    // pointer without copying, so request.body must stay unchanged until the transfer ends.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
  }
  // libcurl already uses POST when a body is set and GET otherwise, so just other methods are
  // named: a PUT with a body is overridden, a plain GET is not.
  if (request.method != (request.sendBody ? "POST" : "GET"))
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (!request.sigv4Scope.empty()) {
    curl_easy_setopt(c, CURLOPT_AWS_SIGV4, request.sigv4Scope.c_str());
    curl_easy_setopt(c, CURLOPT_USERNAME, request.credentials.accessKeyId.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, request.credentials.secretAccessKey.c_str());
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  const CURLcode result = curl_easy_perform(c);
  if (result == CURLE_OK) {
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
  }
  std::string text = errorText[0] ? errorText : curl_easy_strerror(result);
  if (result == CURLE_ABORTED_BY_CALLBACK)
    response.error = CloudError::Make(CloudError::Kind::Cancelled, "the client is shutting down");
  else if (result == CURLE_OPERATION_TIMEDOUT)
    response.error = CloudError::Make(CloudError::Kind::Timeout, text);
  else if (transfer.tooLarge)
    response.error = CloudError::Make(CloudError::Kind::BadReply, "the reply is larger than " +
                                                                      std::to_string(kMaxReplyBytes) + " bytes");
  else
    response.error = CloudError::Make(CloudError::Kind::Transport, text);
  // A transfer that broke off may have delivered part of the body, which must not pass for a
  // reply.
  response.body.clear();
  return response;
}

HttpResponse HttpTransfer::PerformWithRetry(const HttpRequest& request, const RetryPolicy& policy,
                                            const std::atomic<bool>& stop,
                                            const std::function<bool(const HttpResponse&)>& retryable) {
  auto pause = policy.firstBackoff;
  for (int attempt = 1;; ++attempt) {
    HttpResponse response = Perform(request, stop);
    // The attempt count is tested after the request, so even a maxAttempts of 0 sends it once. The
    // last overload answer is returned as it came, with its status and body.
    if (!response.error.ok() || attempt >= policy.maxAttempts || !retryable(response)) return response;
    // Sleep in small slices so that a shutdown does not wait for the whole pause.
    const auto until = std::chrono::steady_clock::now() + pause;
    while (!stop && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(pause, std::chrono::milliseconds(10)));
    if (stop) return response;
    // With the default policy the pauses are 200 ms and 400 ms, and the third answer is final.
    pause *= 2;
  }
}
