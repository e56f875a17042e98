/*
 * Builds the JSON policy for a browser upload: the arguments are trimmed and checked, then set
 * into a fixed text together with an expiry time.
 */
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "persistence/AwsConnection.h"
#include "platform/time/DateTime.h"

namespace {

std::string Trimmed(const std::string& s) {
  const char* spaces = " \t\r\n\v\f";
  const auto first = s.find_first_not_of(spaces);
  if (first == std::string::npos) return {};
  // For "  a b " the first kept position is 2 and the last is 4, giving the 3 characters "a b".
  return s.substr(first, s.find_last_not_of(spaces) - first + 1);
}

// A JSON string literal, quotes included: whatever the text holds, the document stays valid JSON.
std::string Quoted(const std::string& s) {
  // The replace handler substitutes invalid UTF-8, where the default would throw.
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string AwsConnection::GetPostPolicy(std::string bucketName, std::string key, std::string contentType) const {
  // Trimming comes before the checks, so blank text counts as empty and " /x" is caught as a
  // leading slash.
  bucketName = Trimmed(bucketName);
  key = Trimmed(key);
  contentType = Trimmed(contentType);
  if (!key.empty() && key.front() == '/') throw std::invalid_argument("uploadFileName cannot start with / ");
  if (bucketName.empty())
    throw std::invalid_argument("bucketName cannot be null or empty. It's required to build post policy");
  if (key.empty()) throw std::invalid_argument("uploadFileName cannot be null or empty. It's required to build post policy");
  if (contentType.empty())
    throw std::invalid_argument("contentType cannot be null or empty. It's required to build post policy");

  const DateTime expires = DateTime::UtcNow().AddHours(24);
  char expiration[32];
  std::snprintf(expiration, sizeof expiration, "%04d-%02d-%02dT%02d:%02d:%02dZ", expires.Year(), expires.Month(),
                expires.Day(), expires.Hour(), expires.Minute(), expires.Second());
  // Only the folder is fixed: "players/a.xml" gives "players/", which admits other names under it.
  // A key without a slash gives an empty prefix, which matches every key.
  const auto slash = key.rfind('/');
  const std::string prefix = slash == std::string::npos ? std::string() : key.substr(0, slash) + "/";

  return std::string("{\"expiration\": ") + Quoted(expiration) + ",\"conditions\": [{\"bucket\": " + Quoted(bucketName) +
         "},[\"starts-with\", \"$key\", " + Quoted(prefix) + "],{\"acl\": \"private\"},[\"eq\", \"$Content-Type\", " +
         Quoted(contentType) + "]]}";
}
