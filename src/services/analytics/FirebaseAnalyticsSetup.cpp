/*
 * Starts the dependency check with a callback that captures a copy of the shared pointer instead
 * of this, so the slot it stores into outlives the component.
 */
#include "services/analytics/FirebaseAnalyticsSetup.h"

#include "services/analytics/FirebaseSDKInit.h"

namespace ZEK::FirebaseAnalytics {

void FirebaseAnalyticsSetup::Start() {
  AnalyticsService& service = AnalyticsService::Current();
  service.CheckAndFixDependenciesAsync([app = app_, &service](DependencyStatus status) {
    if (status == DependencyStatus::Available)
      app->store(service.DefaultInstance());
    else
      FirebaseSDKInit::ReportUnresolved(status);
  });
}

}  // namespace ZEK::FirebaseAnalytics
