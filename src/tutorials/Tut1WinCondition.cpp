/*
 * Swaps the fallen enemy tower for a friendly one; ResetIt undoes this, hides the victory screen
 * and restores both counters.
 */
#include "tutorials/Tut1WinCondition.h"

#include "platform/core/GameObject.h"

void Tut1WinCondition::SwapTowers() {
  if (newFriend) newFriend->SetActive(true);
  if (oldEnemy) oldEnemy->SetActive(false);
}

void Tut1WinCondition::ResetIt() {
  if (newFriend) newFriend->SetActive(false);
  if (oldEnemy) oldEnemy->SetActive(true);
  if (VictoryScreen) VictoryScreen->SetActive(false);
  Tut1CounterPair::ResetIt();
}
