#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/ObjectStore.h"

// Reads and writes the XML bodies of the S3 protocol. Parsing never resolves a DTD or an external
// entity; a body that is not the expected document gives a BadReply error that says what was wrong.
class S3Replies {
 public:
  // The failure an error answer describes: status plus <Error><Code>/<Message> when readable.
  static CloudError ErrorFrom(long status, std::string_view body);

  static CloudError ParseBuckets(std::string_view body, std::vector<BucketInfo>& buckets);
  // One page of a ListObjectsV2 answer; `nextToken` is empty on the last page.
  static CloudError ParseObjectsPage(std::string_view body, std::vector<std::string>& keys, std::string& nextToken);
  static CloudError ParseDeleted(std::string_view body, DeleteObjectsResult& result);

  static std::string DeleteRequestBody(const std::vector<std::string>& keys);

  // A short, printable excerpt of an unreadable body for a failure text.
  static std::string Excerpt(std::string_view body);
};
