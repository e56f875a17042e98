/*
 * Works out a map button's state by comparing the level's index with the level reached and the
 * level count; both kinds of button ask for it on each refresh.
 */
#include "menu_ui/map/LevelButtonState.h"

#include <cstddef>

#include "services/GameFlow.h"
#include "persistence/GameResources.h"

namespace {
bool Won(const GameResources::StarList& list, int index) {
  // A missing or too short star list counts as not won.
  return list && index >= 0 && static_cast<std::size_t>(index) < list->size() && (*list)[static_cast<std::size_t>(index)];
}
}  // namespace

const char* LevelButtonState::Name(Kind kind) {
  switch (kind) {
    case Kind::Locked: return "locked";
    case Kind::Current: return "current";
    case Kind::Done: return "done";
  }
  return "locked";
}

LevelButtonState LevelButtonState::For(int levelNo) {
  LevelButtonState state;
  const GameResources* res = GameResources::Instance;
  const int i = levelNo - 1;
  const int reached = res ? res->LevelReached() : 0;
  const int count = GameFlow::Current ? GameFlow::Current->NumberOfLevels : 0;
  // Tested first, so having reached index 10 of 10 levels leaves level 11 locked and level 10
  // done.
  if (i > reached || i > count - 1) return state;
  if (i == reached) {
    state.kind = Kind::Current;
    return state;
  }
  state.kind = Kind::Done;
  if (res) state.stars = {Won(res->Star1InLevels(), i), Won(res->Star2InLevels(), i), Won(res->Star3InLevels(), i)};
  return state;
}
