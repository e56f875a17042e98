#pragma once
#include <functional>

// Game statics (instances, counters, flags) register a reset here; every new World runs them all,
// so each test and each run starts from the same clean state.
class StaticReset {
 public:
  using Fn = std::function<void()>;
  // Returns true so it can initialise a file-scope constant: `const bool kReset = StaticReset::Add(...)`.
  static bool Add(Fn reset);
  static void RunAll();
};
