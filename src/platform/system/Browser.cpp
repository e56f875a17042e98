/*
 * Hands out the browser in use, a replacement if one is set and otherwise one shared
 * SystemBrowser, and checks links by their text alone.
 */
#include "platform/system/Browser.h"

#include "platform/system/SystemBrowser.h"

namespace {
Browser*& Chosen() {
  static Browser* chosen = nullptr;
  return chosen;
}
}  // namespace

Browser& Browser::Current() {
  static SystemBrowser system;
  return Chosen() ? *Chosen() : system;
}

// Only the pointer is kept, so the object must outlive its use here; null brings the system
// browser back.
void Browser::SetCurrent(Browser* browser) { Chosen() = browser; }

bool Browser::IsWebLink(std::string_view url) {
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  // Unsigned, so that bytes above 0x7f do not turn negative and count as control characters.
  for (unsigned char ch : url)
    if (ch <= 0x20 || ch == 0x7f) return false;  // no spaces or control characters sneak into the opener
  return web;
}
