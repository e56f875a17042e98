#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// What the analytics SDK's start-up check found. Only Available lets the SDK work fully.
enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
std::string_view DependencyStatusName(DependencyStatus status);

// The SDK's default app instance, handed out once its dependencies are available.
struct AnalyticsApp {
  std::string name;
};

// The analytics event service: events are logged by name only. Every name is also kept in memory,
// in order, so the headless runner and the tests can read what the game reported.
class AnalyticsService {
 public:
  virtual ~AnalyticsService();

  // Throws std::exception when the event cannot be reported; the caller decides what to say.
  void LogEvent(std::string_view name);
  // Checks and fixes the SDK's dependencies; the completion may run on another thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) = 0;
  // Safe from any thread.
  virtual AnalyticsApp* DefaultInstance() = 0;

  std::vector<std::string> loggedEvents() const;
  void ClearLoggedEvents();

  // The app installs the run's service; without one, Current is a service that only remembers.
  static AnalyticsService& Current();
  // nullptr restores the default. A service destroyed while current uninstalls itself.
  static void SetCurrent(AnalyticsService* service);

 protected:
  virtual void Report(std::string_view name) = 0;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> logged_;
};
