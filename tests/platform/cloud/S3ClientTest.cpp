/*
 * Runs the S3 client against an S3rver process and checks that objects, listings and service
 * errors come back as the caller expects. The fixture owns the server and a client pointed at it,
 * and its helpers turn the asynchronous calls into plain return values through Await. Calls with
 * malformed arguments are checked for their error kind and message. The URL test stands apart from
 * the fixture, as it builds addresses without sending a request.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CloudTestClient.h"
#include "support/S3rverProcess.h"

namespace {

// The server must stay declared before the client: members are initialised in that order, and the
// client's initialiser reads the server's URL.
class S3ClientTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so a server that did not start
  // is reported once with its reason.
  void SetUp() override { ASSERT_TRUE(server.running()) << server.failure(); }

  GetObjectResult Get(const std::string& key) {
    return cloud.Await<GetObjectResult>([&](auto done) { cloud.client->GetObject(S3rverProcess::kBucket, key, done); });
  }
  PutObjectResult Put(const std::string& key, const std::string& content) {
    return cloud.Await<PutObjectResult>(
        [&](auto done) { cloud.client->PutObject(S3rverProcess::kBucket, key, content, "application/xml", done); });
  }
  ListObjectsResult List() {
    return cloud.Await<ListObjectsResult>([&](auto done) { cloud.client->ListObjects(S3rverProcess::kBucket, done); });
  }

  S3rverProcess server;
  CloudTestClient cloud{server.url()};
};

bool Has(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A key has to be encoded the same way in the request path and in the signature, and come back
// decoded in the listing; a slip in one of them shows up as a failed call or a missing key.
TEST_F(S3ClientTest, KeysWithReservedCharactersRoundTripThroughPutGetListAndDelete) {
  const std::string xml = "<?xml version=\"1.0\"?>\n<Profile><Email>a+b@c.de</Email></Profile>\n";
  // Covers a plus and an at sign, a slash with a space and a percent sign, two-byte UTF-8 next to
  // characters that need no escaping, and a plain name for comparison.
  for (const std::string key : {"a+b@c.de.xml", "players/x y%z.xml", "caf\xc3\xa9~_-.xml", "plain.xml"}) {
    SCOPED_TRACE(key);
    const PutObjectResult put = Put(key, xml);
    ASSERT_TRUE(put.error.ok()) << put.error.Text();
    const GetObjectResult got = Get(key);
    ASSERT_TRUE(got.error.ok()) << got.error.Text();
    EXPECT_EQ(got.content, xml);
    EXPECT_TRUE(Has(List().keys, key));
  }

  const DeleteObjectsResult deleted = cloud.Await<DeleteObjectsResult>([&](auto done) {
    cloud.client->DeleteObjects(S3rverProcess::kBucket, {"a+b@c.de.xml"}, done);
  });
  ASSERT_TRUE(deleted.error.ok()) << deleted.error.Text();
  EXPECT_EQ(deleted.deleted, std::vector<std::string>{"a+b@c.de.xml"});
  EXPECT_FALSE(Has(List().keys, "a+b@c.de.xml"));
  // An untouched key must survive, so that deleting too much would be noticed.
  EXPECT_TRUE(Has(List().keys, "plain.xml"));
}

// Zero bytes is valid content: the read must succeed with an empty string and not be taken for a
// missing object.
TEST_F(S3ClientTest, EmptyObjectRoundTrips) {
  ASSERT_TRUE(Put("empty-content.xml", "").error.ok());
  const GetObjectResult got = Get("empty-content.xml");
  ASSERT_TRUE(got.error.ok()) << got.error.Text();
  EXPECT_EQ(got.content, "");
}

TEST_F(S3ClientTest, MissingObjectAndBucketGiveTheServiceErrorCode) {
  const GetObjectResult missing = Get("nobody.xml");
  EXPECT_EQ(missing.error.kind, CloudError::Kind::Http);
  EXPECT_EQ(missing.error.httpStatus, 404);
  EXPECT_EQ(missing.error.code, "NoSuchKey");
  EXPECT_EQ(missing.error.Text().rfind("HTTP 404 NoSuchKey: ", 0), 0u) << missing.error.Text();

  // A missing bucket has a code of its own, so callers can tell it from a missing key.
  const ListObjectsResult noBucket =
      cloud.Await<ListObjectsResult>([&](auto done) { cloud.client->ListObjects("no-such-bucket", done); });
  EXPECT_EQ(noBucket.error.code, "NoSuchBucket");
}

TEST_F(S3ClientTest, ListBucketsGivesNamesAndCreationDates) {
  const ListBucketsResult list = cloud.Await<ListBucketsResult>([&](auto done) { cloud.client->ListBuckets(done); });
  ASSERT_TRUE(list.error.ok()) << list.error.Text();
  ASSERT_EQ(list.buckets.size(), 1u);
  EXPECT_EQ(list.buckets[0].name, S3rverProcess::kBucket);
  EXPECT_FALSE(list.buckets[0].creationDate.empty());
}

// Each row breaks one argument rule and must end as an Argument error, not an HTTP one. The long
// key has 1025 characters, one past the limit, and the {identityId} placeholder fails because
// static keys come with no pool identity.
TEST_F(S3ClientTest, MalformedCallsFailWithoutReachingTheServer) {
  struct Case {
    std::string bucket, key, expected;
  } cases[] = {
      {"", "k.xml", "must be 3 to 63"},
      {"Bad/Bucket", "k.xml", "may hold only"},
      {S3rverProcess::kBucket, "", "the object key is empty"},
      {S3rverProcess::kBucket, std::string(1025, 'k'), "longer than 1024"},
      {S3rverProcess::kBucket, "{identityId}/a.xml", "belong to no pool identity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const GetObjectResult got =
        cloud.Await<GetObjectResult>([&](auto done) { cloud.client->GetObject(c.bucket, c.key, done); });
    EXPECT_EQ(got.error.kind, CloudError::Kind::Argument);
    EXPECT_NE(got.error.Text().find(c.expected), std::string::npos) << got.error.Text();
  }
}

// With the server stopped there is no HTTP status to report, so the failure must be of the
// Transport kind, distinct from a timeout.
TEST_F(S3ClientTest, StoppedServerFailsAsNoAnswer) {
  server.Stop();
  const GetObjectResult got = Get("a.xml");
  EXPECT_EQ(got.error.kind, CloudError::Kind::Transport) << got.error.Text();
  EXPECT_EQ(got.error.Text().rfind("no answer from the server: ", 0), 0u);
}

TEST(S3ClientUrl, PathAndVirtualHostAddressing) {
  MainThreadQueue queue;
  auto creds = std::make_shared<StaticCredentials>("id", "secret");
  S3ClientSettings aws;  // public service of the default region, virtual-host style
  S3ClientSettings local;
  local.endpoint = "http://127.0.0.1:4568/";
  local.pathStyle = true;
  const S3Client awsClient(aws, creds, queue);
  const S3Client localClient(local, creds, queue);

  // The bucket moves into the host name, and "+" and "@" in the key are percent-encoded.
  EXPECT_EQ(awsClient.Url("game", "a+b@c.xml"), "https://game.s3.eu-central-1.amazonaws.com/a%2Bb%40c.xml");
  // Without a bucket the host has no prefix, which is the address for calls on the service itself.
  EXPECT_EQ(awsClient.Url("", ""), "https://s3.eu-central-1.amazonaws.com/");
  // The slash that ends the endpoint is not doubled, the one inside the key stays a separator, and
  // the space becomes %20.
  EXPECT_EQ(localClient.Url("game", "dir/x y.xml"), "http://127.0.0.1:4568/game/dir/x%20y.xml");
  EXPECT_EQ(localClient.Url("game", "", "list-type=2"), "http://127.0.0.1:4568/game/?list-type=2");
}

}  // namespace
