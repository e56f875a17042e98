#pragma once
#include <atomic>
#include <memory>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Component.h"

namespace ZEK::FirebaseAnalytics {

// Asks the analytics SDK on its first frame to check and fix its dependencies and keeps the SDK's
// default app once they are available. The answer may come on another thread, and may come after
// this component is gone: it only stores the app in state shared with the component, or logs.
class FirebaseAnalyticsSetup : public Component {
 public:
  void Start() override;
  // The SDK's default app, once the check has reported every dependency available.
  AnalyticsApp* app() const { return app_->load(); }

 private:
  std::shared_ptr<std::atomic<AnalyticsApp*>> app_ = std::make_shared<std::atomic<AnalyticsApp*>>(nullptr);
};

}  // namespace ZEK::FirebaseAnalytics
