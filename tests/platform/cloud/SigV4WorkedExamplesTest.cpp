#include <gtest/gtest.h>

#include "support/SigV4Check.h"

namespace {

using Request = LoopbackHttpServer::Request;

// The signature checker that guards the local S3 server in the cloud tests must itself be right: it is
// held to the worked examples of the service's signing documentation (their keys, times and expected
// signatures are published facts), and any change to what was signed must make it refuse.
constexpr const char* kSecret = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";

Request GetObjectExample() {
  return {"GET",
          "/test.txt",
          {"host: examplebucket.s3.amazonaws.com", "range: bytes=0-9",
           "x-amz-content-sha256: e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
           "x-amz-date: 20130524T000000Z",
           "authorization: AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request,"
           "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date,"
           "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"},
          ""};
}

Request PutObjectExample() {
  return {"PUT",
          "/test%24file.text",
          {"host: examplebucket.s3.amazonaws.com", "date: Fri, 24 May 2013 00:00:00 GMT",
           "x-amz-date: 20130524T000000Z", "x-amz-storage-class: REDUCED_REDUNDANCY",
           "x-amz-content-sha256: 44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072",
           "authorization: AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request,"
           "SignedHeaders=date;host;x-amz-content-sha256;x-amz-date;x-amz-storage-class,"
           "Signature=98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd"},
          "Welcome to Amazon S3."};
}

TEST(SigV4WorkedExamples, TheDocumentedRequestsVerifyAndEveryChangeIsRefused) {
  struct Case {
    const char* name;
    Request request;
  } examples[] = {{"GET object", GetObjectExample()}, {"PUT object", PutObjectExample()}};
  for (const Case& example : examples) {
    SCOPED_TRACE(example.name);
    EXPECT_EQ(SigV4Check::Verify(example.request, kSecret), "");
    EXPECT_NE(SigV4Check::Verify(example.request, "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEZ"), "") << "another secret";

    Request otherPath = example.request;
    otherPath.target += "x";
    EXPECT_NE(SigV4Check::Verify(otherPath, kSecret), "") << "another object";

    Request otherHeader = example.request;
    for (auto& h : otherHeader.headers)
      if (h.rfind("x-amz-date:", 0) == 0) h = "x-amz-date: 20130524T000001Z";
    EXPECT_NE(SigV4Check::Verify(otherHeader, kSecret), "") << "a signed header changed";

    Request otherBody = example.request;
    otherBody.body += "!";
    EXPECT_NE(SigV4Check::Verify(otherBody, kSecret), "") << "another body";
  }
}

}  // namespace
