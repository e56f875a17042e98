/*
 * Computes the signature again from the received request and compares it with the one in the
 * Authorization header. Verify checks the header's form and the body's hash first, then builds the
 * canonical request, hashes it into the string to sign and signs that with a key derived from the
 * secret. It returns at the first check that fails, so later steps can rely on the earlier ones.
 */
#include "support/SigV4Check.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace {

std::string Hex(const unsigned char* data, unsigned int length) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // The high four bits come first, so the byte 0x3a gives "3a".
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

std::string Sha256(const std::string& data) {
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), hash, &length, EVP_sha256(), nullptr);
  return Hex(hash, length);
}

// Returns the raw bytes, not hex, because Verify uses a result as the key of the next call. The
// explicit length keeps zero bytes inside the string.
std::string Hmac(const std::string& key, const std::string& data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), out, &length);
  return std::string(reinterpret_cast<const char*>(out), length);
}

// Gives the text after "name=" up to the next comma, or an empty string when the name is absent.
// For the last field find returns npos, and the huge count that results makes substr run to the
// end.
std::string Field(const std::string& authorization, const std::string& name) {
  const auto at = authorization.find(name + "=");
  if (at == std::string::npos) return {};
  const auto start = at + name.size() + 1;
  return authorization.substr(start, authorization.find(',', start) - start);
}

// Empty parts between separators are kept, but a trailing separator adds none: "a//b" gives three
// parts, "a/" gives one, and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

// The service decodes each query name and value and encodes it again with only A-Z a-z 0-9 - . _ ~ left.
std::string Canonical(const std::string& component) {
  std::string decoded;
  for (std::size_t i = 0; i < component.size(); ++i) {
    // A '%' without two characters after it is taken literally and later becomes "%25". A full
    // escape is normalised: "a%2fb" decodes to "a/b" and comes out as "a%2Fb".
    if (component[i] == '%' && i + 2 < component.size()) {
      decoded += static_cast<char>(std::stoi(component.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += component[i];
    }
  }
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes above 127 from turning negative, which isalnum and the index
  // into digits could not take.
  for (unsigned char ch : decoded) {
    if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += digits[ch >> 4];
      out += digits[ch & 15];
    }
  }
  return out;
}

}  // namespace

std::string SigV4Check::Verify(const LoopbackHttpServer::Request& request, const std::string& secretKey) {
  const std::string authorization = request.Header("authorization");
  if (authorization.rfind("AWS4-HMAC-SHA256 ", 0) != 0) return "no AWS4-HMAC-SHA256 authorization header";
  const std::vector<std::string> scope = Split(Field(authorization, "Credential"), '/');
  // The five parts are the key id, day, region, service and terminator. The last four form the
  // credential scope below.
  if (scope.size() != 5) return "bad credential scope in: " + authorization;
  const std::string signedHeaders = Field(authorization, "SignedHeaders");
  const std::string date = request.Header("x-amz-date");
  const std::string payloadHash = request.Header("x-amz-content-sha256");
  // The header's value goes into the canonical request, so this comparison is what ties the
  // signature to the body.
  if (payloadHash != Sha256(request.body)) return "x-amz-content-sha256 does not match the body";

  std::string canonicalHeaders;
  for (const std::string& name : Split(signedHeaders, ';')) {
    bool present = false;
    for (const auto& h : request.headers) present = present || h.rfind(name + ": ", 0) == 0;
    if (!present) return "signed header \"" + name + "\" was not sent";
    canonicalHeaders += name + ":" + request.Header(name) + "\n";
  }
  const auto question = request.target.find('?');
  // Without a '?' the position is npos and substr returns the whole target. The path is used as it
  // was sent, without the re-encoding the query gets.
  const std::string path = request.target.substr(0, question);
  std::vector<std::string> query =
      question == std::string::npos ? std::vector<std::string>{} : Split(request.target.substr(question + 1), '&');
  for (auto& q : query) {
    const auto equals = q.find('=');
    // Name and value are encoded separately so that the '=' between them survives, while a later
    // one in the value becomes "%3D". A bare name gains an empty value: "uploads" becomes
    // "uploads=".
    q = equals == std::string::npos ? Canonical(q) + "=" : Canonical(q.substr(0, equals)) + "=" + Canonical(q.substr(equals + 1));
  }
  // Sorting follows the encoding because the canonical order is that of the encoded text; the
  // order in which the client sent the parameters then does not matter.
  std::sort(query.begin(), query.end());
  std::string canonicalQuery;
  for (const auto& q : query) canonicalQuery += (canonicalQuery.empty() ? "" : "&") + q;

  // Each header line already ends in a newline, so the one added after them makes the blank line
  // the format requires.
  const std::string canonical = request.method + "\n" + path + "\n" + canonicalQuery + "\n" + canonicalHeaders + "\n" +
                                signedHeaders + "\n" + payloadHash;
  const std::string credentialScope = scope[1] + "/" + scope[2] + "/" + scope[3] + "/" + scope[4];
  const std::string toSign = "AWS4-HMAC-SHA256\n" + date + "\n" + credentialScope + "\n" + Sha256(canonical);
  // Each result is the key for the next step, through day, region, service and terminator, so the
  // final key fits this one scope only. Changing the order changes the signature.
  std::string key = Hmac("AWS4" + secretKey, scope[1]);
  key = Hmac(key, scope[2]);
  key = Hmac(key, scope[3]);
  key = Hmac(key, "aws4_request");
  const std::string mac = Hmac(key, toSign);
  const std::string expected = Hex(reinterpret_cast<const unsigned char*>(mac.data()), static_cast<unsigned>(mac.size()));
  // The canonical text is part of the message so that it can be compared line by line with what
  // the client signed.
  if (Field(authorization, "Signature") != expected) return "signature mismatch over:\n" + canonical;
  return {};
}
