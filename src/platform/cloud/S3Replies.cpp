/*
 * Reads S3 reply bodies into result containers or error values with pugixml, and writes the XML
 * body of a delete request. The readers go through Parse, which checks for well-formed XML with
 * the expected root, and then walk that root's children. List entries are appended to the caller's
 * containers without clearing them, so several pages can gather in one vector, and entries read
 * before a failure stay there.
 */
#include "platform/cloud/S3Replies.h"

#include <pugixml.hpp>

#include <sstream>

namespace {

// Plain element parsing: no doctype node, no processing instructions. pugixml never fetches anything
// and expands only the predefined and numeric character references.
constexpr unsigned kParseFlags = pugi::parse_default & ~pugi::parse_doctype;

// On success `node` is only a handle into `doc`, so the caller must keep the document alive for as
// long as it reads the node.
CloudError Parse(std::string_view body, const char* root, pugi::xml_document& doc, pugi::xml_node& node) {
  const pugi::xml_parse_result parsed = doc.load_buffer(body.data(), body.size(), kParseFlags);
  if (!parsed)
    return CloudError::Make(CloudError::Kind::BadReply,
                            std::string("not XML (") + parsed.description() + " at byte " +
                                std::to_string(parsed.offset) + "): " + S3Replies::Excerpt(body));
  // The root is matched by its exact name. An error document in place of an object list gives
  // "expected <ListBucketResult> but the reply holds <Error>".
  node = doc.child(root);
  if (!node) {
    const char* found = doc.document_element().name();
    return CloudError::Make(CloudError::Kind::BadReply, std::string("expected <") + root + "> but the reply holds <" +
                                                             (*found ? found : "nothing") + ">");
  }
  return {};
}

}  // namespace

std::string S3Replies::Excerpt(std::string_view body) {
  constexpr std::size_t kMax = 80;
  std::string out;
  // Works byte by byte, so a line break becomes one '?' and a two-byte UTF-8 character becomes
  // two. A body of 100 bytes gives its first 80 and "...", in quotes.
  for (char ch : body.substr(0, kMax)) out += (ch >= 0x20 && ch < 0x7f) ? ch : '?';
  if (body.size() > kMax) out += "...";
  return out.empty() ? "(empty)" : "\"" + out + "\"";
}

CloudError S3Replies::ErrorFrom(long status, std::string_view body) {
  // Parse would reject an empty body and turn a plain HTTP failure into a BadReply.
  if (body.empty()) return CloudError::Make(CloudError::Kind::Http, "", status);
  pugi::xml_document doc;
  pugi::xml_node error;
  CloudError bad = Parse(body, "Error", doc, error);
  if (!bad.ok()) {
    // The status survives an unreadable body: an HTML page sent with 502 is reported as BadReply
    // with httpStatus 502.
    bad.httpStatus = status;
    return bad;
  }
  return CloudError::Make(CloudError::Kind::Http, error.child_value("Message"), status, error.child_value("Code"));
}

CloudError S3Replies::ParseBuckets(std::string_view body, std::vector<BucketInfo>& buckets) {
  pugi::xml_document doc;
  pugi::xml_node root;
  if (CloudError e = Parse(body, "ListAllMyBucketsResult", doc, root); !e.ok()) return e;
  for (pugi::xml_node b : root.child("Buckets").children("Bucket")) {
    // child_value gives "" for a missing element as well as for an empty one, so the node itself
    // is tested.
    if (!b.child("Name"))
      return CloudError::Make(CloudError::Kind::BadReply, "a <Bucket> of the bucket list has no <Name>");
    buckets.push_back({b.child_value("Name"), b.child_value("CreationDate")});
  }
  return {};
}

CloudError S3Replies::ParseObjectsPage(std::string_view body, std::vector<std::string>& keys, std::string& nextToken) {
  pugi::xml_document doc;
  pugi::xml_node root;
  if (CloudError e = Parse(body, "ListBucketResult", doc, root); !e.ok()) return e;
  for (pugi::xml_node c : root.children("Contents")) {
    if (!c.child("Key"))
      return CloudError::Make(CloudError::Kind::BadReply, "a <Contents> of the object list has no <Key>");
    keys.emplace_back(c.child_value("Key"));
  }
  // Clears the token of the page before, which would otherwise make the last page look as if more
  // followed.
  nextToken.clear();
  if (std::string_view(root.child_value("IsTruncated")) == "true") {
    nextToken = root.child_value("NextContinuationToken");
    // Without this check the empty token would pass for the last page and the list would be cut
    // short silently.
    if (nextToken.empty())
      return CloudError::Make(CloudError::Kind::BadReply, "a truncated object list has no <NextContinuationToken>");
  }
  return {};
}

CloudError S3Replies::ParseDeleted(std::string_view body, DeleteObjectsResult& result) {
  pugi::xml_document doc;
  pugi::xml_node root;
  if (CloudError e = Parse(body, "DeleteResult", doc, root); !e.ok()) return e;
  // One reply can fill both lists. The return value is ok even when keys were refused, so callers
  // must also look at `failed`.
  for (pugi::xml_node d : root.children("Deleted")) result.deleted.emplace_back(d.child_value("Key"));
  for (pugi::xml_node f : root.children("Error"))
    result.failed.push_back(std::string(f.child_value("Key")) + ": " + f.child_value("Code") + " " +
                            f.child_value("Message"));
  return {};
}

std::string S3Replies::DeleteRequestBody(const std::vector<std::string>& keys) {
  pugi::xml_document doc;
  pugi::xml_node del = doc.append_child("Delete");
  del.append_attribute("xmlns") = "http://s3.amazonaws.com/doc/2006-03-01/";
  // Keys go in as text nodes, so pugixml escapes characters such as '&' and '<' when saving.
  for (const auto& key : keys) del.append_child("Object").append_child("Key").text() = key.c_str();
  // Outside quiet mode S3 also names the keys it deleted, which ParseDeleted collects.
  del.append_child("Quiet").text() = "false";
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}
