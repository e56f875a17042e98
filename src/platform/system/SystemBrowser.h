#pragma once
#include "platform/system/Browser.h"

// The desktop's own browser (SDL hands the link to the desktop's opener).
class SystemBrowser : public Browser {
 public:
  bool Open(const std::string& url) override;
};
