#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"

// Strict reading of a hand-written JSON content file. Every problem is recorded with the file name,
// the JSON path of the field and the reason, and reading goes on where it can, so a designer sees all
// the faults of a file at once. Nothing here throws on bad input.
class JsonReader {
 public:
  using Json = nlohmann::json;

  // Level files and the tunables are a few kilobytes; a larger file is refused unread.
  static constexpr std::size_t kMaxFileBytes = 1u << 20;

  explicit JsonReader(std::string file);

  // Parses text, rejecting empty input, syntax errors, nesting deeper than any content file and keys
  // given twice in one object (the JSON library would silently keep the last one). Returns nothing
  // after recording why.
  std::optional<Json> Parse(std::string_view text);
  // Reads the file from disk first; a missing or unreadable file is recorded as such.
  std::optional<Json> ParseFile(const std::filesystem::path& path);

  // The value must be an object with every key of `required`, and no key outside `required` and
  // `optional`. Returns false when it is not an object at all (its fields are then not read).
  bool ExpectObject(const Json& value, const std::string& path, std::initializer_list<std::string_view> required,
                    std::initializer_list<std::string_view> optional = {});
  // The value must be an array; returns false (recorded) otherwise.
  bool ExpectArray(const Json& value, const std::string& path);

  // Field readers: nothing when the key is absent (ExpectObject reports a missing required key) or the
  // value is of the wrong type or out of range (recorded).
  std::optional<double> Number(const Json& object, const std::string& path, std::string_view key, double min,
                               double max);
  std::optional<int> Integer(const Json& object, const std::string& path, std::string_view key, int min, int max);
  std::optional<bool> Bool(const Json& object, const std::string& path, std::string_view key);
  std::optional<std::string> Choice(const Json& object, const std::string& path, std::string_view key,
                                    std::initializer_list<std::string_view> choices);

  void Fail(const std::string& path, std::string reason);
  const std::string& File() const { return file_; }
  const std::vector<ContentError>& Errors() const { return errors_; }
  bool Failed() const { return !errors_.empty(); }

  static std::string Field(const std::string& path, std::string_view key);
  static std::string Element(const std::string& path, std::size_t index);
  static std::string TypeName(const Json& value);
  static std::string NumberText(double value);

 private:
  const Json* Find(const Json& object, std::string_view key) const;

  std::string file_;
  std::vector<ContentError> errors_;
};
