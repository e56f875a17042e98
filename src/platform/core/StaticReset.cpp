/*
 * Holds the registered resets and runs them in the order they were added.
 */
#include "platform/core/StaticReset.h"

#include <vector>

namespace {
std::vector<StaticReset::Fn>& Resets() {
  // Built on first use, so Add works from other files' static initialisers, whatever their order.
  static std::vector<StaticReset::Fn> resets;
  return resets;
}
}  // namespace

bool StaticReset::Add(Fn reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void StaticReset::RunAll() {
  for (const auto& reset : Resets()) reset();
}
