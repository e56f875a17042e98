#pragma once
#include <string_view>

namespace ZEK::FirebaseAnalytics {

// Hands an event name to the analytics service as it is: no suffix, no first-time handling.
class AnalitycsLogger {
 public:
  // Throws when the service cannot take the event.
  static void Log(std::string_view e);
};

}  // namespace ZEK::FirebaseAnalytics
