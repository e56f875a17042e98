/*
 * Hashes a byte string with OpenSSL and returns the digest as text, in lowercase hex or in Base64.
 */
#include "platform/cloud/Digest.h"

#include <openssl/evp.h>

namespace {
void Hash(const EVP_MD* md, std::string_view data, unsigned char* out, unsigned int* length) {
  EVP_Digest(data.data(), data.size(), out, length, md, nullptr);
}
}  // namespace

std::string Digest::Sha256Hex(std::string_view data) {
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  Hash(EVP_sha256(), data, hash, &length);
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xA7 gives "a", then "7".
    hex += digits[hash[i] >> 4];
    hex += digits[hash[i] & 15];
  }
  return hex;
}

std::string Digest::Md5Base64(std::string_view data) {
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  Hash(EVP_md5(), data, hash, &length);
  // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a NUL.
  // A 16-byte MD5 gives 24 characters.
  unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
  const int n = EVP_EncodeBlock(encoded, hash, static_cast<int>(length));
  return std::string(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(n));
}
