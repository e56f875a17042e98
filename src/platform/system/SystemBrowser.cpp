/*
 * Passes only links that satisfy IsWebLink to SDL, and logs a warning and returns false on refusal
 * or failure.
 */
#include "platform/system/SystemBrowser.h"

#include <SDL.h>

#include "platform/core/Log.h"

bool SystemBrowser::Open(const std::string& url) {
  if (!IsWebLink(url)) {
    Log::Warning("Refusing to open \"" + url + "\": only http and https links are opened");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}
