#pragma once
#include <string_view>

namespace ZEK::FirebaseAnalytics {

// Appended to an event name: an impression (something was shown or happened) or a tap.
enum class Suffix { none = 0, _imp = 1, _click = 2 };

// The suffix as it is appended: the member's name, nothing for none.
constexpr std::string_view SuffixText(Suffix suffix) {
  switch (suffix) {
    case Suffix::_imp:
      return "_imp";
    case Suffix::_click:
      return "_click";
    case Suffix::none:
      break;
  }
  return "";
}

}  // namespace ZEK::FirebaseAnalytics
