#pragma once
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Component.h"

namespace ZEK::FirebaseAnalytics {

// Asks the analytics SDK on its first frame to check and fix its dependencies; once they are
// available it requests the default app (which starts the SDK) without keeping it.
class FirebaseSDKInit : public Component {
 public:
  void Start() override;

  // The error line for a check that did not find every dependency; safe from any thread.
  static void ReportUnresolved(DependencyStatus status);
};

}  // namespace ZEK::FirebaseAnalytics
