#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One background thread that runs blocking network jobs in the order they were queued. Destroying it
// raises the stop flag (a running transfer aborts within about a second, a backoff pause at once),
// drops the jobs not yet started and joins the thread.
class CloudWorker {
 public:
  using Job = std::function<void(const std::atomic<bool>& stop)>;

  CloudWorker();
  ~CloudWorker();
  CloudWorker(const CloudWorker&) = delete;
  CloudWorker& operator=(const CloudWorker&) = delete;

  void Enqueue(Job job);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // last: starts after everything it uses exists
};
