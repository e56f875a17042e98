#pragma once
#include "platform/TempFolder.h"
#include "platform/analytics/JsonLinesAnalyticsService.h"
#include "platform/analytics/PublisherAnalytics.h"
#include "platform/audio/RecordingAudioDevice.h"

// What a headless game run needs from outside, installed for one test: a temporary data folder, the
// recording audio device, analytics and publisher calls kept in memory, and a quiet log. Everything is
// put back when the test's fixture goes (declare it before the World, so the World goes first).
class HeadlessServices {
 public:
  HeadlessServices();
  ~HeadlessServices();
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  TempFolder temp;
  RecordingAudioDevice audioDevice;
  JsonLinesAnalyticsService analytics{""};
  PublisherAnalytics publisher{""};
};
