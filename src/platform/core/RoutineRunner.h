#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"

// Owns every running routine and resumes those whose wait is over. Routines run in the order they
// were started, which keeps battles deterministic.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  // Resumes every routine whose wait is over; `endOfFrame` picks the waits for the end of the frame.
  void Step(bool endOfFrame);
  // Frees the frames of stopped and finished routines (never one that is executing).
  void Sweep();
  void StopAll();

  // Used by `co_await child`: starts the child and returns false when it ended at once.
  bool StartChild(Routine::Handle parent, Routine child);

 private:
  struct Entry {
    Routine::Handle handle;
    const Component* owner;
    std::uint64_t id;
    std::uint64_t parent;
    bool stopped;
    bool running;
  };

  std::uint64_t Launch(const Component* owner, std::uint64_t parent, Routine::Handle h);
  // Resumes one entry; returns false when it has ended.
  bool Resume(std::size_t index);
  bool Ready(const Entry& e) const;
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  void MarkStopped(std::uint64_t id);

  std::vector<Entry> entries_;  // ids ascending
  // How many entries each owner has, so that an object's many components, most of which never start a
  // routine, are destroyed without a walk over every routine for each of them.
  std::unordered_map<const Component*, std::size_t> owned_;
  bool sweepDue_ = false;  // some entry is stopped and not yet freed
  std::uint64_t nextId_ = 1;
  int depth_ = 0;               // > 0 while a routine executes
};
