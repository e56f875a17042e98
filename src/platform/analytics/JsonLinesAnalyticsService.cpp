/*
 * Appends each reported event name to a JSON Lines file, when there is one, and answers dependency
 * checks from worker threads that the destructor joins.
 */
#include "platform/analytics/JsonLinesAnalyticsService.h"

#include "platform/system/Concurrency.h"

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::string fileName)
    : file_(fileName.empty() ? nullptr : std::make_unique<JsonLinesFile>(std::move(fileName))) {}

JsonLinesAnalyticsService::~JsonLinesAnalyticsService() {
  std::lock_guard lock(checksMutex_);
  for (std::thread& check : checks_) check.join();
}

void JsonLinesAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) {
  // Without thread support the completion runs on the caller's stack, before this method returns.
  if constexpr (!Concurrency::kThreads) {
    if (completion) completion(DependencyStatus::Available);
    return;
  }
  std::lock_guard lock(checksMutex_);
  checks_.emplace_back([completion = std::move(completion)] {
    if (completion) completion(DependencyStatus::Available);
  });
}

void JsonLinesAnalyticsService::Report(std::string_view name) {
  if (file_) file_->Append({{"event", name}});
}
