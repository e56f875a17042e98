/*
 * Carries a press on a building to its upgrade window. Clicked reports to analytics, tests
 * isEnabled and hands over to the virtual OnEnabledPress, which a subclass can override to raise
 * an event as well.
 */
#include "menu_ui/CastleBuilding.h"

#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "menu_ui/UIManager.h"
#include "platform/core/Log.h"

using ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents;
using ZEK::FirebaseAnalytics::LogType;
using ZEK::FirebaseAnalytics::Suffix;

// Both texts are kept as bare pointers, so they must outlive the building, as string literals do.
CastleBuilding::CastleBuilding(BuildingType type, const char* eventName, const char* logLine, bool logFirst)
    : type_(type), eventName_(eventName), logLine_(logLine), logFirst_(logFirst) {}

void CastleBuilding::Clicked() {
  FirebaseAnalyticsEvents::LogDependentEvent(eventName_, LogType::RegularOnly, Suffix::_click, false);
  if (logFirst_) Log::Info(logLine_);
  if (!isEnabled) return;
  // The opposite test to the one above, so a press never logs twice.
  if (!logFirst_) Log::Info(logLine_);
  OnEnabledPress();
}

void CastleBuilding::OnEnabledPress() { OpenUpgradeWindow(); }

void CastleBuilding::OpenUpgradeWindow() const {
  if (UIManager::Instance) UIManager::Instance->OpenBuildingUpgrade(type_);
}
