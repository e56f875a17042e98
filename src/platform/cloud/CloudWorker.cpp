/*
 * Run sleeps until a job or the stop flag arrives, then calls the job outside the lock, so Enqueue
 * does not wait for a running transfer.
 */
#include "platform/cloud/CloudWorker.h"

CloudWorker::CloudWorker() : thread_([this] { Run(); }) {}

CloudWorker::~CloudWorker() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so Run cannot miss the wake-up between its test and its sleep.
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void CloudWorker::Enqueue(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void CloudWorker::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job(stop_);
  }
}
