#pragma once
#include <map>
#include <string>
#include <string_view>

#include "services/analytics/LogType.h"
#include "services/analytics/Suffix.h"
#include "platform/core/Component.h"

namespace ZEK::FirebaseAnalytics {

// The one way the game reports analytics events. Besides the regular event it traces the first
// run of the game as a funnel of numbered "ftu_step_" events: an event that keeps its step gets a
// fixed number the first time it happens; when it recurs, its number is reused and (unless
// canRepeatEvents) the funnel stays silent until the next new step-keeping event.
class FirebaseAnalyticsEvents : public Component {
 public:
  static inline FirebaseAnalyticsEvents* Instance = nullptr;
  // Master switch of LogDependentEvent.
  static inline bool CanInvokeEvents = true;
  // First-time tracking allowed; cleared for the rest of the run when the player reaches level 10.
  static inline bool FirstTimeExperience = true;
  // A first-time step that recurs is logged again (true) or silences the funnel (false).
  bool canRepeatEvents = false;

  static inline int step = 1;      // number of the next first-time event
  static inline int lastStep = 1;  // one more than the highest number handed out
  static inline std::map<std::string, int, std::less<>> stepIndex;  // name + suffix -> its step
  static inline bool isLoggingPaused = false;

  static constexpr const char* kFirstTimeOpenedKey = "isFirstTimeOpened";
  // True during the first run of the game on this device (preference absent or 0).
  static bool IsGameFirstTimeOpened();
  static void SetIsGameFirstTimeOpened(bool value);  // true stores 0, false stores 1

  // Logs through LogEvent when CanInvokeEvents is on and the name is not empty. Every caller of the
  // game uses this one.
  static void LogDependentEvent(std::string_view eventName, LogType logType, Suffix suf, bool saveStep);
  // LogEvent without the master switch.
  static void LogIndependentEvent(std::string_view eventName, LogType logType, Suffix suf, bool saveStep);
  // Never throws: a failure of the service becomes an error line.
  static void LogEvent(std::string_view eventName, LogType logType, Suffix suf, bool saveStep);

  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  static void LogFirstTimeStep(const std::string& name, bool saveStep);
};

}  // namespace ZEK::FirebaseAnalytics
