/*
 * Steps the World at a fixed rate without showing it, with scripted clicks applied before each
 * step, then takes the optional screenshot and shuts down.
 */
#include "app/HeadlessLoop.h"

#include "app/AppOptions.h"
#include "app/QuitSave.h"
#include "app/FrameCapture.h"
#include "app/StopSignal.h"
#include "platform/core/World.h"
#include "platform/render/NullRenderer.h"

int HeadlessLoop::Run(World& world, const AppOptions& options) {
  NullRenderer renderer;
  world.SetRenderer(&renderer);
  // Zero frames means no limit: the loop then ends only on a stop request.
  for (int frame = 0; (options.frames == 0 || frame < options.frames) && !StopSignal::Requested(); ++frame) {
    options.clicks.Apply(world, frame);
    world.Step(kStep);
  }
  world.SetRenderer(nullptr);
  int status = 0;
  // A failed screenshot sets the exit status but does not skip the quit message and the save
  // below.
  if (!options.screenshot.empty() && !FrameCapture::SaveOffscreen(world, options.screenshot)) status = 1;
  world.SendApplicationQuit();
  QuitSave::Flush(world);
  return status;
}
