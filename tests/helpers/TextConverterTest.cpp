/*
 * Checks that 0 to 3 become words and that the other numbers tried, negative or larger, give
 * "idk".
 */
#include <gtest/gtest.h>

#include "helpers/TextConverter.h"

namespace {

TEST(TextConverterTest, NumberWords) {
  struct Case {
    int num;
    const char* word;
  };
  const Case cases[] = {{0, "zero"}, {1, "one"}, {2, "two"}, {3, "three"}, {4, "idk"}, {-1, "idk"}, {100, "idk"}};
  for (const auto& c : cases) EXPECT_EQ(TextConverter::GetStringFromNum(c.num), c.word) << c.num;
}

}  // namespace
