#include <gtest/gtest.h>

#include "CloudTestClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/SigV4Check.h"

namespace {

using Response = LoopbackHttpServer::Response;

// Every kind of call, as the service would check it: the signature covers what was sent.
TEST(S3Signing, EveryCallIsSignedOverWhatIsActuallySent) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
    if (r.target.find("?delete=") != std::string::npos) return Response{200, "<DeleteResult/>"};
    if (r.target.find("list-type=2") != std::string::npos) {
      if (r.target.find("continuation-token") == std::string::npos)
        return Response{200, "<ListBucketResult><IsTruncated>true</IsTruncated><NextContinuationToken>a=b/c"
                             "</NextContinuationToken></ListBucketResult>"};
      return Response{200, "<ListBucketResult/>"};
    }
    if (r.target == "/") return Response{200, "<ListAllMyBucketsResult/>"};
    if (r.method == "PUT") return Response{200, "", "application/xml", {"ETag: \"d41d8cd9\""}};
    return Response{200, "content"};
  });
  CloudTestClient cloud(server.url());
  const std::string bucket = "towerhold-test";
  const std::string profile(3000, 'p');  // larger than one network packet
  ASSERT_TRUE(cloud.Await<PutObjectResult>([&](auto done) {
                     cloud.client->PutObject(bucket, "dir/a+b@c d.xml", profile, "application/xml", done);
                   }).error.ok());
  ASSERT_TRUE(cloud.Await<GetObjectResult>([&](auto done) { cloud.client->GetObject(bucket, "a+b@c.xml", done); })
                  .error.ok());
  ASSERT_TRUE(cloud.Await<ListObjectsResult>([&](auto done) { cloud.client->ListObjects(bucket, done); }).error.ok());
  ASSERT_TRUE(cloud.Await<ListBucketsResult>([&](auto done) { cloud.client->ListBuckets(done); }).error.ok());
  ASSERT_TRUE(cloud.Await<DeleteObjectsResult>([&](auto done) {
                     cloud.client->DeleteObjects(bucket, {"a+b@c.xml", "x&y.xml"}, done);
                   }).error.ok());

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 6u);
  EXPECT_EQ(requests[0].target, "/towerhold-test/dir/a%2Bb%40c%20d.xml");
  EXPECT_EQ(requests[0].body, profile);
  EXPECT_EQ(requests[0].Header("content-type"), "application/xml");
  for (const auto& r : requests) {
    SCOPED_TRACE(r.method + " " + r.target);
    EXPECT_EQ(SigV4Check::Verify(r, "S3RVER"), "");
    EXPECT_NE(SigV4Check::Verify(r, "another secret"), "");
  }
}

}  // namespace
