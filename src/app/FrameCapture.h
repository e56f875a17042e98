#pragma once
#include <string>

class SdlRenderer;
class World;

// Saves what the World looks like now as a BMP file: draws the frame again (without stepping the
// game) and reads it back. Without a window, SDL's software renderer draws it in memory.
class FrameCapture {
 public:
  static bool Save(SdlRenderer& renderer, World& world, const std::string& path);
  static bool SaveOffscreen(World& world, const std::string& path);
};
