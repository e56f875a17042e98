#pragma once
#include <string>
#include <string_view>

// Text that came from a file, a server or the command line, made safe for a log line or a terminal:
// control bytes and bytes that are not valid UTF-8 become "\xNN", so nothing read from outside can move
// the cursor, recolour the terminal or forge a log line. Longer texts are cut at `maxBytes` with "...".
class PrintableText {
 public:
  static std::string Of(std::string_view text, std::size_t maxBytes = 200);
  // The same between double quotes.
  static std::string Quoted(std::string_view text, std::size_t maxBytes = 200);
  // Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
  static bool IsValidUtf8(std::string_view text);
};
