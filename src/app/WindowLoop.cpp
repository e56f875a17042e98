/*
 * Drives the World from FrameDriver: each pass polls the window, applies scripted clicks, steps
 * the game and presents the picture, until the callback returns false. Afterwards the order
 * matters: the screenshot is taken while the renderer is still attached and before the quit is
 * sent, the save is flushed after the quit, and the renderer is detached last.
 */
#include "app/WindowLoop.h"

#include <cstdio>

#include "app/AppOptions.h"
#include "app/QuitSave.h"
#include "app/FrameCapture.h"
#include "app/StopSignal.h"
#include "gameplay/GameSpeed.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/window/FrameDriver.h"
#include "platform/window/SdlWindow.h"

int WindowLoop::Run(World& world, SdlWindow& window, const AppOptions& options) {
  world.SetRenderer(&window.renderer());
  bool quitSent = false;
  int frame = 0;
  FrameDriver::Run(kMaxFrameSeconds, [&](float dt) {
    // Zero means no limit. With 3, frames 0 to 2 are played and the fourth pass ends the loop
    // before polling or stepping.
    if (options.frames != 0 && frame >= options.frames) return false;
    if (!window.PollEvents(world)) {
      quitSent = true;  // closing the window sends it
      return false;
    }
    if (StopSignal::Requested()) return false;
    // Comes before the steps so that they see the click; `frame` counts pictures shown, not steps,
    // so double speed does not shift clicks.
    options.clicks.Apply(world, frame);
    // At double speed a battle plays two frames for each one shown, each of the same length.
    for (int i = 0, n = GameSpeed::FramesNow(); i < n; ++i) world.Step(dt);
    window.renderer().Present();
    ++frame;
    if (options.printFrames) std::fprintf(stderr, "frame %d\n", frame);
    return true;
  });
  int status = 0;
  if (!options.screenshot.empty() && !FrameCapture::Save(window.renderer(), world, options.screenshot)) status = 1;
  if (!quitSent) world.SendApplicationQuit();
  QuitSave::Flush(world);
  world.SetRenderer(nullptr);
  return status;
}
