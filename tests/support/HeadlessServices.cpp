/*
 * Installs its own members as the process-wide services and takes them out again in reverse order.
 */
#include "support/HeadlessServices.h"

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

HeadlessServices::HeadlessServices() {
  Log::SetEcho(false);
  Log::ClearLines();
  DataFolder::SetPath(temp.path());
  AudioDevice::SetCurrent(&audioDevice);
  AnalyticsService::SetCurrent(&analytics);
  PublisherAnalytics::SetCurrent(&publisher);
}

HeadlessServices::~HeadlessServices() {
  // The members still exist here, so no current pointer outlives its object.
  PublisherAnalytics::SetCurrent(nullptr);
  AnalyticsService::SetCurrent(nullptr);
  AudioDevice::SetCurrent(nullptr);
  DataFolder::SetPath({});
  Log::SetEcho(true);
}
