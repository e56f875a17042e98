#pragma once

namespace ZEK::FirebaseAnalytics {

// Which events a call produces: the regular one, the first-time-experience one, or both.
enum class LogType { RegularOnly = 0, Regular_Or_Ftu = 1, FtuOnly = 2 };

}  // namespace ZEK::FirebaseAnalytics
