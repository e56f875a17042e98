#pragma once
#include "tutorials/Tut1CounterPair.h"

// The message panels' picture of a won battle: the last red tower falls and the victory shows.
class Tut1WinCondition : public Tut1CounterPair {
 public:
  Ref<GameObject> newFriend;
  Ref<GameObject> oldEnemy;
  Ref<GameObject> VictoryScreen;

  Tut1WinCondition() : Tut1CounterPair(10, 4) {}

  void SwapTowers();
  void ResetIt() override;
};
