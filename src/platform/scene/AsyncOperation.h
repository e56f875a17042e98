#pragma once
#include <memory>

#include "platform/core/Routine.h"

// The progress of a scene load or unload that runs over several frames. Copies share one state, so a
// routine can keep one and wait on it: `co_await op;` or `co_await WaitUntil([op] { return op.isDone(); })`.
class AsyncOperation {
 public:
  AsyncOperation() : state_(std::make_shared<State>()) {}

  // 0 when started, 1 once done.
  float progress() const { return state_->progress; }
  bool isDone() const { return state_->done; }
  // Done without doing anything (unknown or unloaded scene); the reason has been logged.
  bool failed() const { return state_->failed; }

  WaitUntil operator co_await() const {
    return WaitUntil([state = state_] { return state->done; });
  }

  // Used by whatever drives the operation.
  void Advance(float progress) const { state_->progress = progress; }
  void Finish(bool failed) const {
    state_->progress = 1.0f;
    state_->done = true;
    state_->failed = failed;
  }

 private:
  struct State {
    float progress = 0.0f;
    bool done = false;
    bool failed = false;
  };
  std::shared_ptr<State> state_;
};
