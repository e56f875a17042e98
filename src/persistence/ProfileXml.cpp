/*
 * Writes a profile as an XML document with one element per member, and reads such a document back.
 * Both directions walk Profile::VisitMembers, but reading looks members up by name, so their order
 * in the text does not matter, unknown elements are ignored and a missing one leaves the new
 * record's value. The nested settings get a visitor of their own on the child element. All Readers
 * of one document share an error text; the first failure fills it and the remaining members are
 * then skipped.
 */
#include "persistence/ProfileXml.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <pugixml.hpp>

#include "helpers/DateConverter.h"
#include "platform/core/Compat.h"

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  // The test above ensures a non-blank character, so this search finds one. In " 12 " the first is
  // at 1 and the last at 2, which gives a length of 2.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Reads the whole of `text` (a '+' may lead) into `out`; false, with `out` untouched, otherwise.
template <class Number>
bool ReadWhole(std::string_view text, Number& out) {
  const char* last = text.data() + text.size();
  Number value{};
  // The standard from_chars takes no leading plus, so it is stepped over here. Parsing into a
  // local value is what keeps out untouched on failure.
  const auto [end, ec] = compat::FromChars(text.data() + (text.starts_with('+') ? 1 : 0), last, value);
  // Reaching the end is required, so "12a" is refused although its digits parse. A number too
  // large for the type, such as 3000000000 for 32 bits, fails through ec.
  if (ec != std::errc() || end != last || text.empty()) return false;
  out = value;
  return true;
}

// Shortest decimal that reads back as the same float ("1" for 1.0, "0.1" for 0.1f).
std::string FloatText(float value) {
  // These are XML Schema's spellings; the Reader has to accept the same three words.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char text[32];
  const auto end = compat::ToCharsShortest(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

class Writer {
 public:
  explicit Writer(pugi::xml_node parent) : parent_(parent) {}

  void operator()(const char* name, const bool& v) { Text(name, v ? "true" : "false"); }
  void operator()(const char* name, const std::int32_t& v) { Text(name, std::to_string(v)); }
  void operator()(const char* name, const float& v) { Text(name, FloatText(v)); }
  void operator()(const char* name, const DateTime& v) { Text(name, DateConverter::ToXmlDateTime(v)); }
  void operator()(const char* name, const std::optional<std::string>& v) {
    if (v) Text(name, *v);  // no value at all: no element
  }
  void operator()(const char* name, const Profile::StarList& v) {
    if (!v) return;  // a list that does not exist: no element
    pugi::xml_node list = parent_.append_child(name);
    for (const bool b : *v) list.append_child("boolean").text().set(b ? "true" : "false");
  }
  void operator()(const char* name, const XmlPlayerSettings& v) {
    XmlPlayerSettings::VisitMembers(Writer(parent_.append_child(name)), v);
  }

 private:
  void Text(const char* name, const std::string& value) {
    pugi::xml_node node = parent_.append_child(name);
    // An empty value leaves an element without text. The Reader still finds that element and
    // yields an empty text, so empty and missing stay distinct.
    if (!value.empty()) node.append_child(pugi::node_pcdata).set_value(value.c_str());
  }
  pugi::xml_node parent_;
};

class Reader {
 public:
  // The path serves only the messages, as in Profile/SettingsInfo/SoundLevel.
  Reader(pugi::xml_node parent, std::string path, std::string& error)
      : parent_(parent), path_(std::move(path)), error_(error) {}

  void operator()(const char* name, bool& v) {
    if (auto node = Find(name)) Bool(node, Where(name), v);
  }
  void operator()(const char* name, std::int32_t& v) {
    const auto node = Find(name);
    if (!node) return;
    const std::string_view text = Trim(node.text().get());
    if (!ReadWhole(text, v)) return Fail(Where(name), "\"" + std::string(text) + "\" is not a whole number of 32 bits");
  }
  void operator()(const char* name, float& v) {
    const auto node = Find(name);
    if (!node) return;
    const std::string_view text = Trim(node.text().get());
    if (text == "NaN") v = NAN;
    else if (text == "INF") v = INFINITY;
    else if (text == "-INF") v = -INFINITY;
    else if (!ReadWhole(text, v)) return Fail(Where(name), "\"" + std::string(text) + "\" is not a number");
  }
  void operator()(const char* name, DateTime& v) {
    const auto node = Find(name);
    if (!node) return;
    const auto value = DateConverter::ParseXmlDateTime(node.text().get());
    if (!value) return Fail(Where(name), "\"" + std::string(node.text().get()) + "\" is not an XML Schema dateTime");
    v = *value;
  }
  void operator()(const char* name, std::optional<std::string>& v) {
    // Not trimmed, unlike numbers and flags, since blanks can belong to a text. The parse option
    // parse_ws_pcdata_single keeps a text made of blanks alone for the same result.
    if (auto node = Find(name)) v = node.text().get();
  }
  void operator()(const char* name, Profile::StarList& v) {
    const auto node = Find(name);
    if (!node) return;
    auto list = std::make_shared<std::vector<bool>>();
    for (pugi::xml_node entry : node.children("boolean")) {
      bool b = false;
      // The list's size is the number of entries read so far, so a bad third entry is reported as
      // boolean[3], counting from 1 as XPath does.
      Bool(entry, Where(name) + "/boolean[" + std::to_string(list->size() + 1) + "]", b);
      list->push_back(b);
    }
    v = std::move(list);
  }
  void operator()(const char* name, XmlPlayerSettings& v) {
    if (auto node = Find(name)) XmlPlayerSettings::VisitMembers(Reader(node, Where(name), error_), v);
  }

 private:
  // After an error this gives an empty node, which each overload treats like a missing element, so
  // nothing more is read.
  pugi::xml_node Find(const char* name) const { return error_.empty() ? parent_.child(name) : pugi::xml_node(); }
  std::string Where(const char* name) const { return path_ + "/" + name; }
  void Bool(pugi::xml_node node, const std::string& where, bool& v) {
    const std::string_view text = Trim(node.text().get());
    // XML Schema allows the digits as well as the words; Writer uses only the words.
    if (text == "true" || text == "1") v = true;
    else if (text == "false" || text == "0") v = false;
    else Fail(where, "\"" + std::string(text) + "\" is not true or false");
  }
  void Fail(const std::string& where, const std::string& why) {
    // Keeps the first failure, which is the one that names the member at fault.
    if (error_.empty()) error_ = where + ": " + why;
  }

  // A handle into the document, which therefore has to outlive the Reader.
  pugi::xml_node parent_;
  std::string path_;
  // A reference, because a nested Reader is a separate object whose failure has to stop the outer
  // walk and reach Read.
  std::string& error_;
};

}  // namespace

std::string ProfileXml::Write(const Profile& profile) {
  pugi::xml_document doc;
  // Added by hand so that the text names its encoding; the declaration pugixml writes by default
  // for UTF-8 holds only the version.
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child("Profile");
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  Profile::VisitMembers(Writer(root), profile);

  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

ProfileXml::Result ProfileXml::Read(std::string_view text) {
  pugi::xml_document doc;
  // pugixml never fetches external entities nor expands a DTD; a document type is kept as a node so that
  // it can be refused: a profile never has one.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single,
                      pugi::encoding_auto);
  if (!parsed)
    return {std::nullopt, std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset)};
  for (pugi::xml_node node : doc.children())
    if (node.type() == pugi::node_doctype) return {std::nullopt, "a profile has no document type declaration"};
  // Skips the declaration and any comments before the root element.
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "Profile")
    return {std::nullopt, "the root element is <" + std::string(root.name()) + ">, not <Profile>"};

  Profile profile;
  std::string error;
  Profile::VisitMembers(Reader(root, "Profile", error), profile);
  // One bad member refuses the whole document, so a caller never gets a half-read profile.
  if (!error.empty()) return {std::nullopt, error};
  return {std::move(profile), ""};
}
