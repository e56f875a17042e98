/*
 * Publishes one batch under the mutex, wakes the helpers, and lets them and the caller draw
 * indexes from a shared counter until it runs out. A changed batch number, not the wake-up itself,
 * tells a helper that there is new work. ForEach returns only after every helper has reported
 * back.
 */
#include "platform/core/WorkerPool.h"

#include <algorithm>

#include "platform/system/Concurrency.h"

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this, worker = i + 1] { Work(worker); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

// hardware_concurrency() may report 0: minus 1, that clamps to 0 helpers, while 8 gives 7, clamped
// to 3.
WorkerPool& WorkerPool::Shared() {
  // Without threads (the browser build) the caller does all the work itself.
  static WorkerPool pool(Concurrency::kThreads ? std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 3)
                                               : 0);
  return pool;
}

void WorkerPool::ForEach(int count, const std::function<void(int worker, int index)>& piece) {
  if (count <= 0) return;
  std::unique_lock lock(mutex_);
  piece_ = &piece;
  count_ = count;
  next_ = 0;
  // Counts even helpers that will find no index left: they still read the batch fields, and
  // returning before they finish could leave piece_ dangling.
  busy_ = static_cast<int>(threads_.size());
  ++batch_;
  lock.unlock();
  wake_.notify_all();
  RunPieces(0);
  lock.lock();
  done_.wait(lock, [this] { return busy_ == 0; });
  piece_ = nullptr;
}

void WorkerPool::Work(int worker) {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
    if (stopping_) return;
    seen = batch_;
    lock.unlock();
    RunPieces(worker);
    lock.lock();
    if (--busy_ == 0) done_.notify_one();
  }
}

void WorkerPool::RunPieces(int worker) {
  for (;;) {
    int index = 0;
    {
      const std::lock_guard lock(mutex_);
      if (next_ >= count_) return;
      index = next_++;
    }
    (*piece_)(worker, index);
  }
}
