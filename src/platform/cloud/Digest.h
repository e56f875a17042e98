#pragma once
#include <string>
#include <string_view>

// The two digests the S3 protocol asks for: the payload hash of a signed request and the Content-MD5
// of a multi-object delete.
class Digest {
 public:
  static std::string Sha256Hex(std::string_view data);
  static std::string Md5Base64(std::string_view data);
};
