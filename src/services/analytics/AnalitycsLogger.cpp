/*
 * Passes the name to whichever analytics service is current at the call.
 */
#include "services/analytics/AnalitycsLogger.h"

#include "platform/analytics/AnalyticsService.h"

namespace ZEK::FirebaseAnalytics {

void AnalitycsLogger::Log(std::string_view e) { AnalyticsService::Current().LogEvent(e); }

}  // namespace ZEK::FirebaseAnalytics
