#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/JsonLinesFile.h"

// The local analytics service: one line {"time": ..., "event": name} per event in a file of the
// data folder ("analytics.jsonl" in the game). An empty file name keeps the events in memory only.
// The dependency check has nothing to fix: it reports Available from a worker thread, as the real
// SDK would.
class JsonLinesAnalyticsService : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit JsonLinesAnalyticsService(std::string fileName = kFileName);
  ~JsonLinesAnalyticsService() override;  // waits for the checks still running

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) override;
  AnalyticsApp* DefaultInstance() override { return &app_; }

 protected:
  void Report(std::string_view name) override;

 private:
  std::unique_ptr<JsonLinesFile> file_;
  AnalyticsApp app_{"[DEFAULT]"};
  std::mutex checksMutex_;
  std::vector<std::thread> checks_;
};
