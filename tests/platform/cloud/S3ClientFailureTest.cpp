/*
 * Checks how S3 client calls end when the reply is an error, garbage, late or no longer wanted.
 * Canned replies come from a loopback server, while the timing and lifetime tests put a delaying
 * proxy in front of an S3rver process. Each test starts its server before pointing a
 * CloudTestClient at it, and most issue calls through Await, which runs the main-thread queue
 * until the completion arrives. The checks then read the error kind and text, and in several tests
 * also the requests the server recorded.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "CloudTestClient.h"
#include "support/DelayingProxy.h"
#include "support/LoopbackHttpServer.h"
#include "support/S3rverProcess.h"

namespace {

using Response = LoopbackHttpServer::Response;

// The smallest reply that parses to one named bucket. The retry rows end with it, and the success
// branch below looks for exactly this "b1".
const char* kBucketsXml =
    "<ListAllMyBucketsResult><Buckets><Bucket><Name>b1</Name><CreationDate>2025-01-02T10:00:00.000Z</CreationDate>"
    "</Bucket></Buckets></ListAllMyBucketsResult>";

// One row of the answer table: what the server replies in turn, and the outcome and request count
// the client must arrive at.
struct AnswerCase {
  const char* name;
  std::vector<Response> answers;  // one per request; the last repeats
  CloudError::Kind kind;
  std::size_t requests;           // how many the client sends before giving up or succeeding
  // Matched as a substring, so a row can name just the telling part of a longer message.
  const char* inText;             // part of the failure text (empty on success)
};

// Each row gets its own server and client, so the request count starts at zero and shows directly
// whether the client retried.
TEST(S3ClientAnswers, RetriesOverloadOnlyAndReportsEveryOtherAnswerClearly) {
  const std::string error500 = "<Error><Code>InternalError</Code><Message>We encountered an internal error.</Message></Error>";
  const std::string slowDown = "<Error><Code>SlowDown</Code><Message>Reduce your request rate.</Message></Error>";
  // A retry depends on more than the status: a 400 is repeated when its code is Throttling, while
  // 403 and 404 end after one request. A lasting 500 stops at three requests, even when its body
  // cannot be parsed. A 200 with a bad body is not retried and ends as BadReply.
  const AnswerCase cases[] = {
      {"500 every time", {{500, error500}}, CloudError::Kind::Http, 3, "HTTP 500 InternalError: We encountered"},
      {"503 then success", {{503, slowDown}, {200, kBucketsXml}}, CloudError::Kind::None, 2, ""},
      {"throttled 400", {{400, "<Error><Code>Throttling</Code></Error>"}, {200, kBucketsXml}}, CloudError::Kind::None, 2, ""},
      {"429 then success", {{429, ""}, {200, kBucketsXml}}, CloudError::Kind::None, 2, ""},
      {"403 is final", {{403, "<Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>"}},
       CloudError::Kind::Http, 1, "HTTP 403 AccessDenied: Access Denied"},
      {"404 without a body", {{404, ""}}, CloudError::Kind::Http, 1, "HTTP 404"},
      // What a server writes reaches a log line escaped.
      {"403 with control bytes", {{403, "<Error><Code>Denied&#27;[31m</Code><Message>no&#10;forged line</Message></Error>"}},
       CloudError::Kind::Http, 1, "HTTP 403 Denied\\x1b[31m: no\\x0aforged line"},
      {"500 with garbage", {{500, "<html>oops"}}, CloudError::Kind::BadReply, 3, "HTTP 500 with an unreadable reply"},
      {"200 with garbage", {{200, "\x01\x02 not xml <<<"}}, CloudError::Kind::BadReply, 1, "not XML"},
      {"200 with another document", {{200, "<Something/>"}}, CloudError::Kind::BadReply, 1,
       "expected <ListAllMyBucketsResult> but the reply holds <Something>"},
      {"200 with a nameless bucket", {{200, "<ListAllMyBucketsResult><Buckets><Bucket/></Buckets></ListAllMyBucketsResult>"}},
       CloudError::Kind::BadReply, 1, "has no <Name>"},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the server because the handler holds it by reference; locals are destroyed
    // in reverse order, so the counter outlives the server.
    std::atomic<std::size_t> served{0};
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
      // The index stops at the last answer: with two answers, requests 1, 2 and 3 get entries 0, 1
      // and 1, so a client that retries too often still gets a reply and shows up in the request
      // count.
      const std::size_t i = std::min(served++, c.answers.size() - 1);
      return c.answers[i];
    });
    CloudTestClient cloud(server.url());
    const ListBucketsResult result =
        cloud.Await<ListBucketsResult>([&](auto done) { cloud.client->ListBuckets(done); });
    EXPECT_EQ(result.error.kind, c.kind) << result.error.Text();
    EXPECT_EQ(server.requestCount(), c.requests);
    if (c.kind == CloudError::Kind::None) {
      ASSERT_EQ(result.buckets.size(), 1u);
      EXPECT_EQ(result.buckets[0].name, "b1");
    } else {
      // A failed call must not hand over a half-parsed list along with its error.
      EXPECT_TRUE(result.buckets.empty());
      EXPECT_NE(result.error.Text().find(c.inText), std::string::npos) << result.error.Text();
    }
  }
}

// Two pages must come back as one list, in page order, from a single ListObjects call.
TEST(S3ClientAnswers, ObjectListFollowsContinuationTokens) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
    // The page is picked from the request alone: without a token it is the first page, with one it
    // is the last.
    if (r.target.find("continuation-token=") == std::string::npos)
      return Response{200, "<ListBucketResult><IsTruncated>true</IsTruncated><NextContinuationToken>t/1+</NextContinuationToken>"
                           "<Contents><Key>a.xml</Key></Contents></ListBucketResult>"};
    return Response{200, "<ListBucketResult><IsTruncated>false</IsTruncated><Contents><Key>b.xml</Key></Contents>"
                         "</ListBucketResult>"};
  });
  CloudTestClient cloud(server.url());
  const ListObjectsResult list =
      cloud.Await<ListObjectsResult>([&](auto done) { cloud.client->ListObjects("towerhold-test", done); });
  ASSERT_TRUE(list.error.ok()) << list.error.Text();
  EXPECT_EQ(list.keys, (std::vector<std::string>{"a.xml", "b.xml"}));
  ASSERT_EQ(server.requestCount(), 2u);
  // The token "t/1+" must be percent-encoded, since a raw "+" in a query may be read as a space.
  // The whole target is compared, so the order of the parameters counts too.
  EXPECT_EQ(server.requests()[1].target, "/towerhold-test/?continuation-token=t%2F1%2B&list-type=2");
}

// The key refers to an external entity naming a local file and to an internal one. The reply must
// still parse to one key, but with neither entity's content in it.
TEST(S3ClientAnswers, RepliesNeverExpandDeclaredEntities) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
    return Response{200, "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">"
                         "<!ENTITY big \"xxxxxxxxxxxxxxxx\">]><ListBucketResult><Contents><Key>&e;&big;</Key>"
                         "</Contents></ListBucketResult>"};
  });
  CloudTestClient cloud(server.url());
  const ListObjectsResult list =
      cloud.Await<ListObjectsResult>([&](auto done) { cloud.client->ListObjects("towerhold-test", done); });
  ASSERT_TRUE(list.error.ok()) << list.error.Text();
  ASSERT_EQ(list.keys.size(), 1u);
  // "root" would appear if the password file had been read into the key, and "xxxx" if the
  // internal entity had been expanded.
  EXPECT_EQ(list.keys[0].find("root"), std::string::npos);
  EXPECT_EQ(list.keys[0].find("xxxx"), std::string::npos);
}

// The reply accepts one key and refuses the other. The call as a whole still succeeds, so callers
// have to look at the failed list as well as the error.
TEST(S3ClientAnswers, DeleteSendsTheKeysAsXmlWithTheirDigestAndReadsRefusals) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
    return Response{200, "<DeleteResult><Deleted><Key>a&amp;b.xml</Key></Deleted><Error><Key>c.xml</Key>"
                         "<Code>AccessDenied</Code><Message>Access Denied</Message></Error></DeleteResult>"};
  });
  CloudTestClient cloud(server.url());
  const DeleteObjectsResult result = cloud.Await<DeleteObjectsResult>(
      [&](auto done) { cloud.client->DeleteObjects("towerhold-test", {"a&b.xml", "c.xml"}, done); });
  ASSERT_TRUE(result.error.ok()) << result.error.Text();
  // The ampersand is escaped in the XML both ways, yet the caller gets back the plain key it
  // passed in.
  EXPECT_EQ(result.deleted, std::vector<std::string>{"a&b.xml"});
  EXPECT_EQ(result.failed, std::vector<std::string>{"c.xml: AccessDenied Access Denied"});
  const auto request = server.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/towerhold-test/?delete=");
  EXPECT_NE(request.body.find("<Key>a&amp;b.xml</Key>"), std::string::npos) << request.body;
  // Only the presence of the digest header is checked here, not its value.
  EXPECT_FALSE(request.Header("content-md5").empty());
}

// The same server is reached through two delays: 30 s against a 300 ms limit must time out, and 50
// ms against the 5 s limit of Fast() must succeed.
TEST(S3ClientSlowServer, TimeoutEndsTheCallAndAShortDelayStillSucceeds) {
  S3rverProcess server;
  ASSERT_TRUE(server.running()) << server.failure();
  {
    DelayingProxy slow(server.port(), std::chrono::seconds(30));
    S3ClientSettings settings = CloudTestClient::Fast();
    settings.totalTimeout = std::chrono::milliseconds(300);
    CloudTestClient cloud(slow.url(), settings);
    const ListBucketsResult result = cloud.Await<ListBucketsResult>([&](auto done) { cloud.client->ListBuckets(done); });
    EXPECT_EQ(result.error.kind, CloudError::Kind::Timeout) << result.error.Text();
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(result.error.Text().rfind("timed out: ", 0), 0u);
  }
  DelayingProxy lagging(server.port(), std::chrono::milliseconds(50));
  CloudTestClient cloud(lagging.url());
  const ListBucketsResult result = cloud.Await<ListBucketsResult>([&](auto done) { cloud.client->ListBuckets(done); });
  EXPECT_TRUE(result.error.ok()) << result.error.Text();
}

// Callbacks often capture things that die with the client's owner, so none may run once the client
// is gone.
TEST(S3ClientLifetime, DestroyingTheClientDropsItsPendingCompletions) {
  S3rverProcess server;
  ASSERT_TRUE(server.running()) << server.failure();
  DelayingProxy slow(server.port(), std::chrono::seconds(30));
  CloudTestClient cloud(slow.url());
  int completions = 0;
  cloud.client->ListBuckets([&](ListBucketsResult) { ++completions; });
  cloud.client->GetObject("towerhold-test", "a.xml", [&](GetObjectResult) { ++completions; });
  cloud.client.reset();  // aborts the transfer under way and forgets the queued call
  // Runs whatever the queue still holds; a completion that had survived the reset would raise the
  // counter here.
  cloud.queue.Drain();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(cloud.queue.Pending(), 0u);
}

}  // namespace
