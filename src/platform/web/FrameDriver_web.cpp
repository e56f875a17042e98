#include <emscripten.h>

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/window/FrameDriver.h"

namespace {
struct Loop {
  std::function<bool(float)> frame;
  float maxFrameSeconds = 0;
  double last = 0;  // milliseconds, from emscripten_get_now
};

void OneFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  const double now = emscripten_get_now();
  const float seconds = std::min(loop->maxFrameSeconds, static_cast<float>((now - loop->last) / 1000.0));
  loop->last = now;
  if (!loop->frame(seconds)) emscripten_cancel_main_loop();
}
}  // namespace

void FrameDriver::Run(float maxFrameSeconds, std::function<bool(float seconds)> frame) {
  // Lives as long as the page: the browser calls the loop after this function has been left.
  static Loop loop;
  loop.frame = std::move(frame);
  loop.maxFrameSeconds = maxFrameSeconds;
  loop.last = emscripten_get_now() - 1000.0 / std::max(1, Time::targetFrameRate);
  // The browser paces the frames at the game's rate; with simulate_infinite_loop the caller's stack
  // (the World, the window) stays as it is while the browser runs the loop.
  emscripten_set_main_loop_arg(OneFrame, &loop, std::max(1, Time::targetFrameRate), 1);
}
