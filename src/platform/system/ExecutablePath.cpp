#include "platform/system/ExecutablePath.h"

#include <SDL.h>

std::filesystem::path ExecutablePath::Folder() {
  // SDL asks the system (/proc/self/exe on Linux) and needs no subsystem started.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}
