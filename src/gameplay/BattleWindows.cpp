/*
 * Defines the shared window pointer and lock, and registers the reset that clears both.
 */
#include "gameplay/BattleWindows.h"

#include "platform/core/StaticReset.h"

BattleWindows* BattleWindows::Current = nullptr;
bool BattleWindows::UILocked = false;

namespace {
const bool kReset = StaticReset::Add([] {
  BattleWindows::Current = nullptr;
  BattleWindows::UILocked = false;
});
}  // namespace
