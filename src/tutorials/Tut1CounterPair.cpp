/*
 * Counts two numbers down and shows each in its label; derived classes give the starting values,
 * which ResetIt brings back.
 */
#include "tutorials/Tut1CounterPair.h"

#include <string>

#include "platform/ui/Text.h"

namespace {
void ShowNumber(const Ref<Text>& label, int value) {
  if (label) label->text = std::to_string(value);
}
}  // namespace

Tut1CounterPair::Tut1CounterPair(int friendStart, int enemyStart)
    : friendCounter(friendStart), enemyCounter(enemyStart), friendStart_(friendStart), enemyStart_(enemyStart) {}

// Decrements before showing, so with a start of 10 the first call writes 9.
void Tut1CounterPair::DecFriend() { ShowNumber(FriendText, --friendCounter); }

void Tut1CounterPair::DecEnemy() { ShowNumber(EnemyText, --enemyCounter); }

void Tut1CounterPair::ResetIt() {
  friendCounter = friendStart_;
  enemyCounter = enemyStart_;
  ShowNumber(FriendText, friendCounter);
  ShowNumber(EnemyText, enemyCounter);
}
