/*
 * Obtains temporary AWS keys for an anonymous player and hands out the cached set until it nears
 * its expiry. Get drives everything under the mutex: it tests the cache, asks for an identity if
 * none is held, then trades the identity for keys. Both steps go through Call, which posts JSON
 * and turns a failed exchange or an error status into a CloudError. FetchIdentity and
 * FetchCredentials write the shared members without locking, so they rely on Get holding the
 * mutex.
 */
#include "platform/cloud/IdentityPoolCredentials.h"

#include <nlohmann/json.hpp>

#include "platform/cloud/S3Replies.h"

namespace {

using json = nlohmann::json;

constexpr double kLatestExpiration = 95617584000.0;  // 1 January 5000

// The service answers errors as {"__type": "...#NotAuthorizedException", "message": "..."}.
CloudError ServiceError(long status, const std::string& body) {
  // With exceptions turned off, bad JSON yields a discarded value, which is tested before a field
  // is read.
  const json reply = json::parse(body, nullptr, false);
  if (reply.is_discarded() || !reply.is_object())
    return CloudError::Make(CloudError::Kind::BadReply, "not JSON: " + S3Replies::Excerpt(body), status);
  auto text = [&](const char* field) {
    return reply.contains(field) && reply[field].is_string() ? reply[field].get<std::string>() : std::string();
  };
  std::string type = text("__type");
  // The code is what follows the last "#", so "a.b#ThrottlingException" becomes
  // "ThrottlingException"; a type without "#" is kept whole. Retryable and Get compare against
  // this short form.
  if (auto hash = type.rfind('#'); hash != std::string::npos) type = type.substr(hash + 1);
  std::string message = text("message").empty() ? text("Message") : text("message");
  return CloudError::Make(CloudError::Kind::Http, std::move(message), status, std::move(type));
}

bool Retryable(const HttpResponse& response) {
  // These statuses mean overload by themselves. A 400 covers bad requests as well as throttling,
  // so its body has to be parsed to tell them apart.
  if (response.status >= 500 || response.status == 429) return true;
  if (response.status != 400) return false;
  const std::string code = ServiceError(response.status, response.body).code;
  return code == "TooManyRequestsException" || code == "ThrottlingException" || code == "LimitExceededException";
}

// A one-field request body; a setting that is not UTF-8 is sent with replacement characters, not thrown on.
std::string Body(const char* field, const std::string& value) {
  return json{{field, value}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A good answer carries keys, so no part of it is ever quoted, even when it is cut short.
CloudError NotJson(const std::string& reply) {
  return CloudError::Make(CloudError::Kind::BadReply, "the credentials reply is not JSON (" +
                                                          std::to_string(reply.size()) + " bytes, not shown)");
}

CloudError Missing(const char* what) {
  return CloudError::Make(CloudError::Kind::BadReply, std::string("the credentials reply has no ") + what);
}

}  // namespace

IdentityPoolCredentials::IdentityPoolCredentials(IdentityPoolSettings settings) : settings_(std::move(settings)) {
  url_ = settings_.endpoint.empty() ? "https://cognito-identity." + settings_.region + ".amazonaws.com/"
                                    : settings_.endpoint;
  if (url_.back() != '/') url_ += '/';
}

std::string IdentityPoolCredentials::identityId() const {
  // Get holds this mutex during its network calls, so this waits for a running fetch to end.
  std::lock_guard lock(mutex_);
  return identityId_;
}

CloudError IdentityPoolCredentials::Call(const std::string& target, const std::string& body,
                                         const std::atomic<bool>& stop, std::string& reply) const {
  HttpRequest request;
  request.method = "POST";
  request.url = url_;
  request.body = body;
  request.sendBody = true;
  // All operations share one URL; the X-Amz-Target header selects which one runs.
  request.headers = {"Content-Type: application/x-amz-json-1.1", "X-Amz-Target: AWSCognitoIdentityService." + target};
  request.connectTimeout = settings_.connectTimeout;
  request.totalTimeout = settings_.totalTimeout;
  HttpResponse response = HttpTransfer::PerformWithRetry(request, settings_.retry, stop, Retryable);
  if (!response.error.ok()) return response.error;
  if (response.status != 200) return ServiceError(response.status, response.body);
  // The reply is written only after a 200, so a caller must test the returned error before parsing
  // it.
  reply = std::move(response.body);
  return {};
}

CloudError IdentityPoolCredentials::FetchIdentity(const std::atomic<bool>& stop) {
  std::string reply;
  if (CloudError e = Call("GetId", Body("IdentityPoolId", settings_.identityPoolId), stop, reply); !e.ok())
    return e;
  const json answer = json::parse(reply, nullptr, false);
  if (answer.is_discarded()) return NotJson(reply);
  // The presence test comes first because reading a missing key from a const json object is
  // undefined.
  if (!answer.is_object() || !answer.contains("IdentityId") || !answer["IdentityId"].is_string())
    return Missing("\"IdentityId\"");
  identityId_ = answer["IdentityId"].get<std::string>();
  return {};
}

CloudError IdentityPoolCredentials::FetchCredentials(const std::atomic<bool>& stop) {
  std::string reply;
  if (CloudError e = Call("GetCredentialsForIdentity", Body("IdentityId", identityId_), stop, reply); !e.ok())
    return e;
  const json answer = json::parse(reply, nullptr, false);
  if (answer.is_discarded()) return NotJson(reply);
  if (!answer.is_object() || !answer.contains("Credentials") || !answer["Credentials"].is_object())
    return Missing("\"Credentials\"");
  // The fields are checked before the first write to cached_, so a rejected reply leaves it empty,
  // as Get cleared it.
  const json& c = answer["Credentials"];
  for (const char* field : {"AccessKeyId", "SecretKey", "SessionToken"})
    if (!c.contains(field) || !c[field].is_string()) return Missing(field);
  // Seconds since 1970, possibly with a fraction; beyond year 5000 it is not a time the service would give.
  if (!c.contains("Expiration") || !c["Expiration"].is_number() || c["Expiration"].get<double>() < 0 ||
      c["Expiration"].get<double>() > kLatestExpiration)
    return Missing("\"Expiration\" in seconds since 1970");
  cached_.accessKeyId = c["AccessKeyId"].get<std::string>();
  cached_.secretAccessKey = c["SecretKey"].get<std::string>();
  cached_.sessionToken = c["SessionToken"].get<std::string>();
  // Stored with the keys so that a caller gets the identity these very keys were issued to.
  cached_.identityId = identityId_;
  cached_.expiration = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<double>(c["Expiration"].get<double>())));
  return {};
}

CredentialsResult IdentityPoolCredentials::Get(const std::atomic<bool>& stop) {
  std::lock_guard lock(mutex_);
  CredentialsResult result;
  const auto now = std::chrono::system_clock::now();
  // With the default margin of 300 seconds, keys expiring at 12:00:00 are reused until just before
  // 11:55:00; from then on they are fetched anew. An empty key id means nothing is cached.
  if (!cached_.accessKeyId.empty() && cached_.expiration && now + settings_.refreshMargin < *cached_.expiration) {
    result.credentials = cached_;
    return result;
  }
  // Cleared before the fetch, so a failure leaves no outdated keys behind and the next call tries
  // again.
  cached_ = {};
  if (settings_.identityPoolId.empty()) {
    result.error = CloudError::Make(CloudError::Kind::Credentials, "no identity pool is set (IdentityPoolId)");
    return result;
  }
  const bool hadIdentity = !identityId_.empty();
  if (!hadIdentity) result.error = FetchIdentity(stop);
  // A default error counts as ok, so this also runs when a known identity made FetchIdentity
  // unnecessary.
  if (result.error.ok()) result.error = FetchCredentials(stop);
  // Limited to an identity kept from an earlier call: one fetched a moment ago is not replaced
  // again, so a call starts over once at most.
  if (hadIdentity && result.error.code == "ResourceNotFoundException") {
    // The identity was removed from the pool: start over with a new one.
    identityId_.clear();
    result.error = FetchIdentity(stop);
    if (result.error.ok()) result.error = FetchCredentials(stop);
  }
  if (result.error.ok()) result.credentials = cached_;
  return result;
}
