#pragma once
#include <vector>

#include "platform/system/Browser.h"

// Keeps the links it is asked to open, for tests and the headless runner; opens nothing.
class RecordingBrowser : public Browser {
 public:
  bool Open(const std::string& url) override;
  std::vector<std::string> opened;
};
