#pragma once
#include <functional>

// Calls a frame function once a frame with the real seconds since the previous frame (the first
// frame gets one target frame; a stall counts as at most `maxFrameSeconds`), until it returns false.
// On the desktop a plain loop paced to Time::targetFrameRate; in the browser the browser's own frame
// loop calls it, and Run never returns to its caller (the page goes on until it is closed).
class FrameDriver {
 public:
  static void Run(float maxFrameSeconds, std::function<bool(float seconds)> frame);
};
