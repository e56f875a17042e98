/*
 * Appends accepted web links in call order; others return false unrecorded.
 */
#include "platform/system/RecordingBrowser.h"

bool RecordingBrowser::Open(const std::string& url) {
  if (!IsWebLink(url)) return false;
  opened.push_back(url);
  return true;
}
