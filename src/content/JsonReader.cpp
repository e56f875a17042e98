/*
 * Turns JSON text into a value and reads typed, range-checked fields out of it, noting problems in
 * one error list. Text is walked twice: DuplicateKeyFinder first looks for syntax errors, deep
 * nesting and repeated keys, and only text that passes is built into a value. Callers then check
 * the shape with ExpectObject or ExpectArray and pull out fields with the readers, passing along
 * the path so far so that messages can name the spot. An empty optional can mean an absent key as
 * well as a bad value, so Failed tells whether anything went wrong.
 */
#include "content/JsonReader.h"

#include "platform/core/PrintableText.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Deeper than any content file goes; a file nested further is refused before it is parsed, so a
// file of millions of brackets costs nothing.
constexpr std::size_t kMaxDepth = 32;

// A SAX pass ahead of the real parse: it finds syntax errors with their byte position and keys that
// appear twice in one object, naming the JSON path where that happens.
class DuplicateKeyFinder : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Holds the first repeated key only; later ones leave it as it is.
  std::string duplicatePath;
  std::string syntaxError;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    if (TooDeep()) return false;
    // Counted before the new frame is pushed, so the index goes to the array around this object
    // and not to the object itself.
    Value();
    frames_.push_back(Frame{true, {}, {}, 0});
    return true;
  }
  bool key(string_t& name) override {
    Frame& frame = frames_.back();
    // Path reads the key from the frame, so it must be stored before a duplicate is reported.
    frame.key = name;
    if (!frame.keys.insert(name).second && duplicatePath.empty()) duplicatePath = Path();
    return true;
  }
  bool end_object() override {
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    if (TooDeep()) return false;
    Value();
    frames_.push_back(Frame{false, {}, {}, 0});
    return true;
  }
  bool end_array() override {
    frames_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    // The library says "[json.exception.parse_error.101] parse error at line 1, column 27: what went
    // wrong"; keep the place and the reason. A broken file may hold any bytes: show odd ones as \xNN.
    std::string what = error.what();
    const std::size_t at = what.find(" at line ");
    std::string place = "byte " + std::to_string(position);
    if (at != std::string::npos) {
      const std::size_t colon = what.find(": ", at);
      if (colon != std::string::npos) {
        place = what.substr(at + 4, colon - at - 4);
        what = what.substr(colon + 2);
      }
    }
    syntaxError = "not valid JSON (" + place + "): " + PrintableText::Of(what);
    return false;
  }

 private:
  bool TooDeep() {
    // The frames are the containers now open: with 32 open, the next opening bracket is refused,
    // and returning false from its handler ends the parse.
    if (frames_.size() < kMaxDepth) return false;
    syntaxError = "nested deeper than " + std::to_string(kMaxDepth) + " levels; no content file goes that deep";
    return true;
  }

  struct Frame {
    bool isObject;
    std::set<std::string> keys;
    std::string key;
    // Counts the values begun so far in an array, so the current one is at nextIndex - 1; in an
    // object it stays 0.
    std::size_t nextIndex;
  };

  // Every value that starts inside an array takes the next index of that array.
  bool Value() {
    if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().nextIndex;
    return true;
  }

  // Joins the open frames from the outermost in. For {"towers": [{"x": 1}, {"x": 2, "x": 3}]} they
  // give "towers", then index 2 - 1, then "x": towers[1].x.
  std::string Path() const {
    std::string path;
    for (const Frame& frame : frames_) {
      if (frame.isObject) {
        path = JsonReader::Field(path, frame.key);
      } else {
        path = JsonReader::Element(path, frame.nextIndex - 1);
      }
    }
    return path;
  }

  std::vector<Frame> frames_;
};

// Also true for text of no length, so Parse reports both cases as an empty file.
bool OnlySpace(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

}  // namespace

JsonReader::JsonReader(std::string file) : file_(std::move(file)) {}

std::optional<JsonReader::Json> JsonReader::Parse(std::string_view text) {
  if (OnlySpace(text)) {
    Fail("", "the file is empty; it must hold one JSON object");
    return std::nullopt;
  }
  DuplicateKeyFinder finder;
  const bool valid = Json::sax_parse(text, &finder, nlohmann::json::input_format_t::json, false);
  if (!valid) {
    Fail("", finder.syntaxError.empty() ? "not valid JSON" : finder.syntaxError);
    return std::nullopt;
  }
  if (!finder.duplicatePath.empty()) {
    Fail(finder.duplicatePath, "given twice in the same object; keep one");
    return std::nullopt;
  }
  // This pass also refuses anything but space after the value, as in "{} x", which the first pass
  // does not look at because its last argument turns strict mode off.
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    Fail("", "not valid JSON");
    return std::nullopt;
  }
  return value;
}

std::optional<JsonReader::Json> JsonReader::ParseFile(const std::filesystem::path& path) {
  std::error_code ec;
  // With an error code the test returns false rather than throwing, so folders and missing paths
  // end here.
  if (!std::filesystem::is_regular_file(path, ec)) {
    Fail("", "cannot be opened for reading (missing file, not a file, or no permission)");
    return std::nullopt;
  }
  bool tooLarge = false;
  // Both an oversized file and an unreadable one give no text; tooLarge tells them apart for the
  // message.
  const std::optional<std::string> text = AtomicFile::ReadLimited(path, kMaxFileBytes, tooLarge);
  if (!text) {
    Fail("", tooLarge ? "is larger than " + std::to_string(kMaxFileBytes) + " bytes; no content file is that large"
                      : "cannot be opened for reading (missing file or no permission)");
    return std::nullopt;
  }
  return Parse(*text);
}

bool JsonReader::ExpectObject(const Json& value, const std::string& path,
                              std::initializer_list<std::string_view> required,
                              std::initializer_list<std::string_view> optional) {
  if (!value.is_object()) {
    Fail(path.empty() ? "(root)" : path, "must be a JSON object, found " + TypeName(value));
    return false;
  }
  // Missing and unknown fields are recorded but the result stays true, so the caller can still
  // read the other fields; true does not mean the object has no faults.
  for (std::string_view key : required) {
    if (!value.contains(key)) Fail(Field(path, key), "missing; this field is required");
  }
  for (const auto& [key, unused] : value.items()) {
    bool known = false;
    for (std::string_view name : required) known = known || name == key;
    for (std::string_view name : optional) known = known || name == key;
    if (!known) Fail(Field(path, key), "unknown field (check the spelling; the README lists the allowed fields)");
  }
  return true;
}

bool JsonReader::ExpectArray(const Json& value, const std::string& path) {
  if (value.is_array()) return true;
  Fail(path, "must be an array, found " + TypeName(value));
  return false;
}

// The pointer leads into the given object, so it must not outlive it. A key holding null is found
// and then fails the reader's type check, unlike an absent key.
const JsonReader::Json* JsonReader::Find(const Json& object, std::string_view key) const {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::optional<double> JsonReader::Number(const Json& object, const std::string& path, std::string_view key,
                                         double min, double max) {
  const Json* value = Find(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) {
    Fail(Field(path, key), "must be a number, found " + TypeName(*value));
    return std::nullopt;
  }
  const double number = value->get<double>();
  // Both limits are allowed values. The finite test is needed because comparisons with NaN are
  // false and would let it through.
  if (!std::isfinite(number) || number < min || number > max) {
    Fail(Field(path, key), "must be between " + NumberText(min) + " and " + NumberText(max) + ", found " +
                               NumberText(number));
    return std::nullopt;
  }
  return number;
}

std::optional<int> JsonReader::Integer(const Json& object, const std::string& path, std::string_view key, int min,
                                       int max) {
  const Json* value = Find(object, key);
  if (value == nullptr) return std::nullopt;
  // Goes by how the number is written: 3 passes, while 3.0 is stored as a floating-point number
  // and is refused.
  if (!value->is_number_integer()) {
    Fail(Field(path, key), "must be a whole number, found " + TypeName(*value));
    return std::nullopt;
  }
  // Read as 64 bits first so that a huge value is reported rather than wrapped.
  const long long number = value->is_number_unsigned()
                               ? static_cast<long long>(std::min<unsigned long long>(
                                     value->get<unsigned long long>(), 1ULL << 62))
                               : value->get<long long>();
  if (number < min || number > max) {
    Fail(Field(path, key), "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", found " +
                               value->dump());
    return std::nullopt;
  }
  return static_cast<int>(number);
}

std::optional<bool> JsonReader::Bool(const Json& object, const std::string& path, std::string_view key) {
  const Json* value = Find(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_boolean()) {
    Fail(Field(path, key), "must be true or false, found " + TypeName(*value));
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<std::string> JsonReader::Choice(const Json& object, const std::string& path, std::string_view key,
                                              std::initializer_list<std::string_view> choices) {
  const Json* value = Find(object, key);
  if (value == nullptr) return std::nullopt;
  // Built before the checks because both failure messages list it, in the form "a", "b".
  std::string allowed;
  for (std::string_view choice : choices) {
    if (!allowed.empty()) allowed += ", ";
    allowed += '"';
    allowed += choice;
    allowed += '"';
  }
  if (!value->is_string()) {
    Fail(Field(path, key), "must be one of " + allowed + ", found " + TypeName(*value));
    return std::nullopt;
  }
  const std::string text = value->get<std::string>();
  for (std::string_view choice : choices) {
    if (choice == text) return text;
  }
  Fail(Field(path, key), "must be one of " + allowed + ", found " + PrintableText::Quoted(text));
  return std::nullopt;
}

void JsonReader::Fail(const std::string& path, std::string reason) {
  errors_.push_back(ContentError{file_, path, std::move(reason)});
}

std::string JsonReader::Field(const std::string& path, std::string_view key) {
  // A key is text of the file: shown escaped, so a message never carries its control bytes.
  const std::string shown = PrintableText::Of(key, 80);
  // At the root the key stands alone, so a path does not start with a dot.
  if (path.empty()) return shown;
  return path + "." + shown;
}

std::string JsonReader::Element(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

std::string JsonReader::TypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "the text " + value.dump();
    case Json::value_t::boolean: return value.dump();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + value.dump();
    default: return "a value of another kind";
  }
}

std::string JsonReader::NumberText(double value) {
  std::ostringstream text;
  // A stream drops trailing zeros and keeps six significant digits: 0.5 prints as 0.5, not
  // 0.500000, and 1234567 as 1.23457e+06.
  text << value;
  return text.str();
}
