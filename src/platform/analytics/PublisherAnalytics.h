#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/JsonLinesFile.h"

// The publisher's analytics SDK: a game started and a game finished, with a level label. The local
// form writes one line per call to "publisher_analytics.jsonl" in the data folder and keeps a short
// description of every call in memory, in order.
class PublisherAnalytics {
 public:
  static constexpr const char* kFileName = "publisher_analytics.jsonl";

  // An empty file name keeps the calls in memory only.
  explicit PublisherAnalytics(std::string fileName = kFileName);
  virtual ~PublisherAnalytics();

  virtual void GameStarted(std::string_view level);
  virtual void GameFinished(bool completed, double score, std::string_view level);

  // "game_started 3", "game_finished true 3 4": the calls so far.
  const std::vector<std::string>& calls() const { return calls_; }

  static PublisherAnalytics& Current();
  // nullptr restores the default, which only remembers. A service destroyed while current uninstalls itself.
  static void SetCurrent(PublisherAnalytics* service);

 private:
  std::unique_ptr<JsonLinesFile> file_;
  std::vector<std::string> calls_;
};
