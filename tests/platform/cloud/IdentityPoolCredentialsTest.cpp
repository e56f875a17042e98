/*
 * Tests how IdentityPoolCredentials obtains temporary keys, against a loopback server that plays
 * the identity service. IdentityService answers the two calls, first for an identity and then for
 * its keys, and counts them, so a test can tell cached keys from new ones. Setting its override
 * replaces the normal answer, which is how failures are produced. The last test adds a second
 * server as the object store and follows the keys from the pool through S3Client into the signed
 * request. Secrets and cut-off key ids are searched for in error texts and headers, where they
 * must not appear.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>

#include "CloudTestClient.h"
#include "platform/cloud/IdentityPoolCredentials.h"
#include "support/LoopbackHttpServer.h"

namespace {

using json = nlohmann::json;
using Request = LoopbackHttpServer::Request;
using Response = LoopbackHttpServer::Response;

constexpr const char* kPool = "eu-central-1:11111111-2222-3333-4444-555555555555";
constexpr const char* kSecret = "SECRET/never+logged";
constexpr const char* kToken = "TOKEN-session-never-logged";

// Seconds since the system clock's epoch, with a fraction, as the reply's Expiration field carries
// them.
double InSeconds(std::chrono::seconds fromNow) {
  return std::chrono::duration<double>((std::chrono::system_clock::now() + fromNow).time_since_epoch()).count();
}

// The identity service as the game talks to it: GetId, then GetCredentialsForIdentity.
struct IdentityService {
  // Get blocks the test's thread until the answer is there, so the handler runs on another one.
  // Both touch these counters, hence the atomics.
  std::atomic<int> getId{0}, getCredentials{0};
  std::chrono::seconds lifetime{3600};
  std::function<Response(const Request&)> override;  // replaces the normal answer when set

  Response Answer(const Request& r) {
    if (override) return override(r);
    const std::string target = r.Header("x-amz-target");
    const json body = json::parse(r.body, nullptr, false);
    if (target == "AWSCognitoIdentityService.GetId" && body.value("IdentityPoolId", "") == kPool) {
      // The count becomes part of the identity, and likewise of the key id below: "ASIA2" can only
      // come from a second fetch.
      ++getId;
      return {200, json{{"IdentityId", "eu-central-1:identity-" + std::to_string(getId)}}.dump(), "application/x-amz-json-1.1"};
    }
    if (target == "AWSCognitoIdentityService.GetCredentialsForIdentity") {
      ++getCredentials;
      return {200,
              json{{"IdentityId", body.value("IdentityId", "")},
                   {"Credentials",
                    {{"AccessKeyId", "ASIA" + std::to_string(getCredentials)},
                     {"SecretKey", kSecret},
                     {"SessionToken", kToken},
                     {"Expiration", InSeconds(lifetime)}}}}
                  .dump(),
              "application/x-amz-json-1.1"};
    }
    // Reached by an unknown call and also by GetId with a pool id other than kPool, so a wrong
    // request shows up as an error and not as keys.
    return {400, R"({"__type":"com.amazonaws#InvalidParameterException","message":"unexpected call"})"};
  }
};

class IdentityPoolTest : public ::testing::Test {
 protected:
  IdentityPoolSettings Settings() const {
    IdentityPoolSettings s;
    s.identityPoolId = kPool;
    s.endpoint = server.url();
    // A retry waits only about a millisecond, which keeps the failing cases quick.
    s.retry.firstBackoff = std::chrono::milliseconds(1);
    return s;
  }
  // The server's handler uses the service, so the service is declared first and destroyed last.
  IdentityService service;
  LoopbackHttpServer server{[this](const Request& r) { return service.Answer(r); }};
  // Get takes this flag by every call; it stays false here, so no fetch is told to stop.
  std::atomic<bool> stop{false};
};

TEST_F(IdentityPoolTest, FetchesAnIdentityThenKeysAndKeepsThemUntilNearExpiry) {
  IdentityPoolCredentials pool(Settings());
  const CredentialsResult first = pool.Get(stop);
  ASSERT_TRUE(first.error.ok()) << first.error.Text();
  EXPECT_EQ(first.credentials.accessKeyId, "ASIA1");
  EXPECT_EQ(first.credentials.secretAccessKey, kSecret);
  EXPECT_EQ(first.credentials.sessionToken, kToken);
  EXPECT_EQ(pool.identityId(), "eu-central-1:identity-1");

  const auto requests = server.requests();
  // One request for the identity and one for its keys.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].Header("content-type"), "application/x-amz-json-1.1");
  // The whole body is compared, so the second request carries the identity from the first reply
  // and nothing else.
  EXPECT_EQ(json::parse(requests[1].body), (json{{"IdentityId", "eu-central-1:identity-1"}}));

  EXPECT_EQ(pool.Get(stop).credentials.accessKeyId, "ASIA1");  // cached: no new request
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(IdentityPoolTest, KeysCloseToExpiryAreFetchedAgainForTheSameIdentity) {
  service.lifetime = std::chrono::seconds(60);  // inside the five-minute refresh margin
  IdentityPoolCredentials pool(Settings());
  ASSERT_TRUE(pool.Get(stop).error.ok());
  // The keys last 60 seconds and the margin is 300, so they are already due when the second Get
  // comes. Only the keys are fetched again; the identity is kept.
  EXPECT_EQ(pool.Get(stop).credentials.accessKeyId, "ASIA2");
  EXPECT_EQ(service.getId, 1);
  EXPECT_EQ(service.getCredentials, 2);
}

TEST_F(IdentityPoolTest, ServiceFailuresAreClearAndNeverCarryTheKeys) {
  struct Case {
    const char* name;
    std::function<Response(const Request&)> answer;
    CloudError::Kind kind;
    // A fragment that the error text must contain, not the whole text.
    const char* inText;
  } cases[] = {
      {"refused pool",
       [](const Request&) {
         return Response{400, R"({"__type":"NotAuthorizedException","message":"Unauthenticated access is not supported"})"};
       },
       CloudError::Kind::Http, "HTTP 400 NotAuthorizedException: Unauthenticated access is not supported"},
      {"garbage", [](const Request&) { return Response{200, "<html>"}; }, CloudError::Kind::BadReply, "not JSON"},
      {"error that is not JSON", [](const Request&) { return Response{502, "Bad Gateway"}; }, CloudError::Kind::BadReply,
       "HTTP 502 with an unreadable reply"},
      {"error fields of the wrong type", [](const Request&) { return Response{400, R"({"__type": 5, "message": []})"}; },
       CloudError::Kind::Http, "HTTP 400"},
      {"expiry out of range",
       [](const Request& r) {
         // The identity call succeeds here, so that the failure comes from the keys reply that
         // follows.
         if (r.Header("x-amz-target").find("GetId") != std::string::npos) return Response{200, R"({"IdentityId":"i"})"};
         // 1e300 is a valid JSON number but far beyond what a clock's time can hold, so it has to
         // be refused before it is converted.
         return Response{200, json{{"Credentials",
                                    {{"AccessKeyId", "A"}, {"SecretKey", kSecret}, {"SessionToken", kToken}, {"Expiration", 1e300}}}}
                                  .dump()};
       },
       CloudError::Kind::BadReply, "\"Expiration\" in seconds since 1970"},
      {"keys without a token",
       [](const Request& r) {
         if (r.Header("x-amz-target").find("GetId") != std::string::npos) return Response{200, R"({"IdentityId":"i"})"};
         // This expiry is within range, which leaves the absent token as the only thing wrong.
         return Response{200, json{{"Credentials", {{"AccessKeyId", "A"}, {"SecretKey", kSecret}, {"Expiration", 1e10}}}}.dump()};
       },
       CloudError::Kind::BadReply, "has no SessionToken"},
      // A good answer cut short holds keys up to where it stops, in either field order.
      {"keys cut short, key id first",
       [](const Request& r) {
         if (r.Header("x-amz-target").find("GetId") != std::string::npos) return Response{200, R"({"IdentityId":"i"})"};
         // The text ends inside the secret's string. An error that quoted the input near the break
         // would give the secret away, and the checks below look for that.
         return Response{200, std::string(R"({"Credentials":{"AccessKeyId":"AKIDCUTSHORT","SecretKey":")") + kSecret};
       },
       CloudError::Kind::BadReply, "the credentials reply is not JSON"},
      {"keys cut short, secret first",
       [](const Request& r) {
         if (r.Header("x-amz-target").find("GetId") != std::string::npos) return Response{200, R"({"IdentityId":"i"})"};
         return Response{200, std::string(R"({"Credentials":{"SecretKey":")") + kSecret + R"(","AccessKeyId":"AKIDCUT)"};
       },
       CloudError::Kind::BadReply, "the credentials reply is not JSON"},
      {"identity cut short", [](const Request&) { return Response{200, R"({"IdentityId":"eu-central-1:abc)"}; },
       CloudError::Kind::BadReply, "the credentials reply is not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.override = c.answer;
    // A new pool for each case, so that no identity or keys from an earlier one are reused.
    IdentityPoolCredentials pool(Settings());
    const CredentialsResult result = pool.Get(stop);
    EXPECT_EQ(result.error.kind, c.kind) << result.error.Text();
    EXPECT_NE(result.error.Text().find(c.inText), std::string::npos) << result.error.Text();
    EXPECT_EQ(result.error.Text().find(kSecret), std::string::npos);
    // Both shortened key ids start with these letters, so one search covers both field orders.
    EXPECT_EQ(result.error.Text().find("AKIDCUT"), std::string::npos);
    // A failed fetch hands out no half-filled credentials.
    EXPECT_TRUE(result.credentials.secretAccessKey.empty());
  }
}

TEST_F(IdentityPoolTest, OverloadIsRetriedAndAMissingPoolIsNotAsked) {
  std::atomic<int> calls{0};
  service.override = [&](const Request& r) {
    // The status is 400, as for a refused request, but the type says overload. Get succeeds only
    // if it goes by the type and asks again.
    if (calls++ == 0) return Response{400, R"({"__type":"TooManyRequestsException","message":"slow down"})"};
    service.override = nullptr;
    return service.Answer(r);
  };
  EXPECT_TRUE(IdentityPoolCredentials(Settings()).Get(stop).error.ok());

  IdentityPoolSettings notUtf8 = Settings();
  // These bytes are not valid UTF-8, which the JSON library by default refuses to write with an
  // exception. The call must still end in an ordinary error result.
  notUtf8.identityPoolId = "eu-central-1:\xff\xfe";
  EXPECT_EQ(IdentityPoolCredentials(notUtf8).Get(stop).error.code, "InvalidParameterException");

  IdentityPoolSettings none = Settings();
  none.identityPoolId.clear();
  // The server has already counted the requests made above, so the check is that the number does
  // not grow.
  const std::size_t before = server.requestCount();
  const CredentialsResult result = IdentityPoolCredentials(none).Get(stop);
  // With no pool id the error comes from the settings themselves, and it names the field to fill
  // in.
  EXPECT_EQ(result.error.kind, CloudError::Kind::Credentials);
  EXPECT_NE(result.error.Text().find("IdentityPoolId"), std::string::npos);
  EXPECT_EQ(server.requestCount(), before);
}

TEST_F(IdentityPoolTest, ObjectStoreSignsWithPoolKeysAndSendsTheTokenButNeverTheSecret) {
  LoopbackHttpServer store([](const Request& r) {
    // With path-style addresses the bare "/" is the bucket list, and a longer path names a bucket
    // and a key.
    if (r.target != "/") return Response{200, "profile"};
    return Response{200, "<ListAllMyBucketsResult><Buckets/></ListAllMyBucketsResult>"};
  });
  MainThreadQueue queue;
  S3ClientSettings settings = CloudTestClient::Fast();
  settings.endpoint = store.url();
  settings.pathStyle = true;
  // The pool is handed over as the client's source of credentials, so the first S3 call triggers
  // the identity requests.
  S3Client client(settings, std::make_shared<IdentityPoolCredentials>(Settings()), queue);
  std::optional<ListBucketsResult> result;
  client.ListBuckets([&](ListBucketsResult r) { result = std::move(r); });
  // The completion arrives through the queue, so the queue has to be run until it does.
  ASSERT_TRUE(MainThreadWait::Until(queue, [&] { return result.has_value(); }));
  ASSERT_TRUE(result->error.ok()) << result->error.Text();

  const Request sent = store.requests().at(0);
  // A search limited to position 0 tests that the header begins with this text.
  EXPECT_EQ(sent.Header("authorization").rfind("AWS4-HMAC-SHA256 Credential=ASIA1/", 0), 0u) << sent.Header("authorization");
  EXPECT_NE(sent.Header("authorization").find("/eu-central-1/s3/aws4_request"), std::string::npos);
  // Temporary keys are valid only together with their session token, so the token does travel,
  // while the secret is used just to sign.
  EXPECT_EQ(sent.Header("x-amz-security-token"), kToken);
  EXPECT_FALSE(sent.Header("x-amz-content-sha256").empty());
  for (const auto& h : sent.headers) EXPECT_EQ(h.find(kSecret), std::string::npos) << h;

  // A key under the identity's own prefix, as a per-identity bucket policy wants it.
  std::optional<GetObjectResult> got;
  client.GetObject("towerhold-test", "{identityId}/ana@example.org.xml", [&](GetObjectResult r) { got = std::move(r); });
  ASSERT_TRUE(MainThreadWait::Until(queue, [&] { return got.has_value(); }));
  ASSERT_TRUE(got->error.ok()) << got->error.Text();
  // The placeholder is replaced by the identity and the key is then percent-encoded: the colon
  // becomes %3A and the at sign %40, while the slashes stay as separators. The bucket comes first
  // because of the path style.
  EXPECT_EQ(store.requests().at(1).target, "/towerhold-test/eu-central-1%3Aidentity-1/ana%40example.org.xml");
  EXPECT_EQ(service.getId, 1);  // the identity and keys fetched for the first call served both
}

}  // namespace
