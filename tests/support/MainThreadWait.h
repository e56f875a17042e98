#pragma once
#include <chrono>
#include <functional>

class MainThreadQueue;

// Runs the main-thread queue until `done` holds, as the frame loop would. The bound only keeps a broken
// test from hanging; no test relies on how long the wait takes.
class MainThreadWait {
 public:
  static bool Until(MainThreadQueue& queue, const std::function<bool()>& done,
                    std::chrono::seconds bound = std::chrono::seconds(60));
};
