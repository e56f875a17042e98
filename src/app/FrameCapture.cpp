/*
 * Draws the World once more, reads the pixels back and writes them to a file, either through a
 * renderer the caller has or through a temporary one the size of the Screen.
 */
#include "app/FrameCapture.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SdlRenderer.h"

bool FrameCapture::Save(SdlRenderer& renderer, World& world, const std::string& path) {
  renderer.RenderFrame(world);
  const Canvas frame = renderer.ReadPixels();
  if (!ImageFile::SaveBmp(frame, path)) return false;
  Log::Info("Saved the last frame to " + path);
  return true;
}

bool FrameCapture::SaveOffscreen(World& world, const std::string& path) {
  auto renderer = SdlRenderer::Offscreen(Screen::width, Screen::height);
  // A renderer that could not be made counts as a failed save.
  return renderer && Save(*renderer, world, path);
}
