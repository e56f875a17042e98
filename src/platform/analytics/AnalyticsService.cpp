/*
 * Keeps the process-wide current analytics service and the in-memory record of event names shared
 * by every service. LogEvent records a name, then passes it to the subclass's Report.
 */
#include "platform/analytics/AnalyticsService.h"

#include "platform/analytics/JsonLinesAnalyticsService.h"

namespace {
AnalyticsService*& Installed() {
  static AnalyticsService* installed = nullptr;
  return installed;
}
}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "available";
    case DependencyStatus::UnavailableMissing:
      return "unavailable (missing)";
    case DependencyStatus::UnavailableOther:
      return "unavailable (other)";
  }
  return "unknown";
}

AnalyticsService::~AnalyticsService() {
  if (Installed() == this) Installed() = nullptr;
}

// The lock ends before Report, so Report may itself read the record without deadlocking. A name
// stays recorded even when Report throws.
void AnalyticsService::LogEvent(std::string_view name) {
  {
    std::lock_guard lock(mutex_);
    logged_.emplace_back(name);
  }
  Report(name);
}

std::vector<std::string> AnalyticsService::loggedEvents() const {
  std::lock_guard lock(mutex_);
  return logged_;
}

void AnalyticsService::ClearLoggedEvents() {
  std::lock_guard lock(mutex_);
  logged_.clear();
}

AnalyticsService& AnalyticsService::Current() {
  if (AnalyticsService* service = Installed()) return *service;
  // Built on the first call that finds nothing installed, then reused.
  static JsonLinesAnalyticsService memoryOnly{""};
  return memoryOnly;
}

void AnalyticsService::SetCurrent(AnalyticsService* service) { Installed() = service; }
