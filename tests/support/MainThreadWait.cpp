/*
 * Polls on the calling thread: each round drains the queue before testing the condition, so work
 * just run counts, and one round happens even with a bound of zero.
 */
#include "support/MainThreadWait.h"

#include <thread>

#include "platform/core/MainThreadQueue.h"

bool MainThreadWait::Until(MainThreadQueue& queue, const std::function<bool()>& done, std::chrono::seconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    queue.Drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
