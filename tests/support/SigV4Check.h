#pragma once
#include <string>

#include "support/LoopbackHttpServer.h"

// Checks a received request's AWS Signature Version 4 the way S3 does, from the bytes that arrived:
// the canonical request over the signed headers, the payload hash header against the body, and the
// signature for the secret key. The local S3 server does not check V4 signatures, so tests do.
class SigV4Check {
 public:
  // Empty when the request is signed correctly, otherwise what is wrong.
  static std::string Verify(const LoopbackHttpServer::Request& request, const std::string& secretKey);
};
