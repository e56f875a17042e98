#pragma once
#include <functional>
#include <mutex>
#include <vector>

// Work finished on another thread (HTTP calls) posts its completion here; the frame loop runs the
// completions on the main thread, the only thread that touches game state.
class MainThreadQueue {
 public:
  void Post(std::function<void()> completion);
  // Runs what was posted before the call; completions posted meanwhile wait for the next drain.
  void Drain();
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};
