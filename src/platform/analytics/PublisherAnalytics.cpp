/*
 * Records game starts and finishes as text in memory and, when a file was named, as JSON lines
 * too. Callers reach the service through Current, which returns the installed object or a fallback
 * without a file.
 */
#include "platform/analytics/PublisherAnalytics.h"

#include <sstream>

namespace {
PublisherAnalytics*& Installed() {
  static PublisherAnalytics* installed = nullptr;
  return installed;
}
}  // namespace

PublisherAnalytics::PublisherAnalytics(std::string fileName)
    : file_(fileName.empty() ? nullptr : std::make_unique<JsonLinesFile>(std::move(fileName))) {}

PublisherAnalytics::~PublisherAnalytics() {
  // Destroying an instance that is not the installed one leaves the installed one in place.
  if (Installed() == this) Installed() = nullptr;
}

void PublisherAnalytics::GameStarted(std::string_view level) {
  calls_.push_back("game_started " + std::string(level));
  if (file_) file_->Append({{"event", "game_started"}, {"level", level}});
}

void PublisherAnalytics::GameFinished(bool completed, double score, std::string_view level) {
  std::ostringstream call;
  call << "game_finished " << (completed ? "true" : "false") << ' ' << score << ' ' << level;
  calls_.push_back(call.str());
  if (file_) file_->Append({{"event", "game_finished"}, {"completed", completed}, {"score", score}, {"level", level}});
}

PublisherAnalytics& PublisherAnalytics::Current() {
  if (PublisherAnalytics* service = Installed()) return *service;
  // Built by the first call that finds nothing installed, then reused with the calls it has
  // gathered.
  static PublisherAnalytics memoryOnly{""};
  return memoryOnly;
}

void PublisherAnalytics::SetCurrent(PublisherAnalytics* service) { Installed() = service; }
