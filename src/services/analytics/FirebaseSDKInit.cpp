/*
 * Runs the dependency check and, on success, calls DefaultInstance only for its effect.
 * ReportUnresolved is static, so this callback and the one in FirebaseAnalyticsSetup can report
 * without a live component.
 */
#include "services/analytics/FirebaseSDKInit.h"

#include <string>

#include "platform/core/Log.h"

namespace ZEK::FirebaseAnalytics {

void FirebaseSDKInit::Start() {
  AnalyticsService& service = AnalyticsService::Current();
  service.CheckAndFixDependenciesAsync([&service](DependencyStatus status) {
    if (status == DependencyStatus::Available)
      service.DefaultInstance();
    else
      ReportUnresolved(status);
  });
}

void FirebaseSDKInit::ReportUnresolved(DependencyStatus status) {
  Log::Error("Could not resolve all Firebase dependencies: " + std::string(DependencyStatusName(status)));
}

}  // namespace ZEK::FirebaseAnalytics
