#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads for work that splits into independent pieces (the level set-up's path searches).
// ForEach hands out the indexes 0 .. count-1 to the calling thread and the pool's threads and returns
// when every piece is done; each piece learns which worker runs it (0 is the caller), so it can keep
// state per worker. One batch at a time (the main thread's); the pieces must not touch game state.
class WorkerPool {
 public:
  // `threads` helpers besides the caller; 0 runs everything on the caller.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Workers() const { return static_cast<int>(threads_.size()) + 1; }  // the caller included
  void ForEach(int count, const std::function<void(int worker, int index)>& piece);

  // The program's pool: up to three helpers, fewer on a machine with fewer cores. Started on first use.
  static WorkerPool& Shared();

 private:
  void Work(int worker);
  void RunPieces(int worker);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int, int)>* piece_ = nullptr;
  int count_ = 0;
  int next_ = 0;           // the next index to hand out
  int busy_ = 0;           // helpers still on the current batch
  std::uint64_t batch_ = 0;
  bool stopping_ = false;
};
