/*
 * Post appends under the mutex; Drain takes the whole list in one swap and runs it in posting
 * order.
 */
#include "platform/core/MainThreadQueue.h"

void MainThreadQueue::Post(std::function<void()> completion) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(completion));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    // The lock is released before the completions run, so one that calls Post does not deadlock.
    work.swap(queue_);
  }
  for (auto& fn : work) fn();
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}
