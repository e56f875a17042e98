#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/AppOptions.h"
#include "app/QuitSave.h"
#include "app/FrameCapture.h"
#include "app/StopSignal.h"
#include "gameplay/GameSpeed.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/window/SdlWindow.h"

int WindowLoop::Run(World& world, SdlWindow& window, const AppOptions& options) {
  using Clock = std::chrono::steady_clock;
  world.SetRenderer(&window.renderer());
  auto last = Clock::now();
  // The first frame gets one target frame of time, not the time the start-up took.
  float dt = 1.0f / static_cast<float>(std::max(1, Time::targetFrameRate));
  bool quitSent = false;
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    if (!window.PollEvents(world)) {
      quitSent = true;  // closing the window sends it
      break;
    }
    if (StopSignal::Requested()) break;
    options.clicks.Apply(world, frame);
    // At double speed a battle plays two frames for each one shown, each of the same length.
    for (int i = 0, n = GameSpeed::FramesNow(); i < n; ++i) world.Step(dt);
    window.renderer().Present();

    if (Time::targetFrameRate > 0) {
      const auto frameLength = std::chrono::duration<double>(1.0 / Time::targetFrameRate);
      const auto due = last + std::chrono::duration_cast<Clock::duration>(frameLength);
      if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    const auto now = Clock::now();
    dt = std::min(kMaxFrameSeconds, std::chrono::duration<float>(now - last).count());
    last = now;
  }
  int status = 0;
  if (!options.screenshot.empty() && !FrameCapture::Save(window.renderer(), world, options.screenshot)) status = 1;
  if (!quitSent) world.SendApplicationQuit();
  QuitSave::Flush(world);
  world.SetRenderer(nullptr);
  return status;
}
