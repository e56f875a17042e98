#include <gtest/gtest.h>

#include "platform/core/PrintableText.h"

namespace {

// Outside text reaches a log line or the terminal only escaped; the UTF-8 check is the one the e-mail
// rule relies on.
TEST(PrintableText, EscapesControlBytesAndBrokenUtf8AndKeepsTheRest) {
  const struct {
    std::string text;
    bool validUtf8;
    const char* shown;
  } cases[] = {
      {"plain ana@example.org", true, "plain ana@example.org"},
      {"o'brien.\xc3\xa9\xe2\x82\xac\xf0\x9f\x8f\xb0", true, "o'brien.\xc3\xa9\xe2\x82\xac\xf0\x9f\x8f\xb0"},
      {"\x1b[2J\x07", true, "\\x1b[2J\\x07"},
      {std::string("a\0b", 3), true, "a\\x00b"},
      {"back\\slash", true, "back\\\\slash"},
      {"\xff", false, "\\xff"},
      {"\xc0\xaf", false, "\\xc0\\xaf"},                  // an overlong "/"
      {"\xed\xa0\x80", false, "\\xed\\xa0\\x80"},         // a surrogate
      {"\xf4\x90\x80\x80", false, "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"cut \xe2\x82", false, "cut \\xe2\\x82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(PrintableText::IsValidUtf8(c.text), c.validUtf8);
    EXPECT_EQ(PrintableText::Of(c.text), c.shown);
  }
  EXPECT_EQ(PrintableText::Of(std::string(500, 'a'), 10), "aaaaaaaaaa...");
  EXPECT_EQ(PrintableText::Quoted("x\n"), "\"x\\x0a\"");
}

}  // namespace
