/*
 * Runs the frames in a blocking loop on the calling thread, timing each from the end of the
 * previous wait.
 */
#include "platform/window/FrameDriver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Time.h"

void FrameDriver::Run(float maxFrameSeconds, std::function<bool(float seconds)> frame) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  float seconds = 1.0f / static_cast<float>(std::max(1, Time::targetFrameRate));
  while (frame(seconds)) {
    // A rate of zero or less runs unpaced; at 50, a frame that took 5 ms sleeps about 15 more.
    if (Time::targetFrameRate > 0) {
      const auto frameLength = std::chrono::duration<double>(1.0 / Time::targetFrameRate);
      const auto due = last + std::chrono::duration_cast<Clock::duration>(frameLength);
      if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    const auto now = Clock::now();
    // Read after the sleep, so the wait counts towards the next frame's seconds.
    seconds = std::min(maxFrameSeconds, std::chrono::duration<float>(now - last).count());
    last = now;
  }
}
