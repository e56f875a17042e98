#pragma once
#include <cctype>
#include <string>
#include <string_view>

// A test case's title as a test name: letters and digits kept, everything else '_' ("set to 9" gives
// "set_to_9"), so a parameterised test is named for what it checks, the same in every build.
inline std::string CaseName(std::string_view title) {
  std::string name;
  for (const char ch : title) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}
