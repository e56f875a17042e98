#pragma once
#include "platform/core/Component.h"

class Text;

// Two garrison numbers of a message panel's small picture, counted down one by one by the panel's
// animation: the friendly tower's and the tower it sends to.
class Tut1CounterPair : public Component {
 public:
  Ref<Text> FriendText;
  Ref<Text> EnemyText;
  int friendCounter;
  int enemyCounter;

  void DecFriend();
  void DecEnemy();
  // Both numbers back to where the picture starts, and shown.
  virtual void ResetIt();

 protected:
  Tut1CounterPair(int friendStart, int enemyStart);

 private:
  int friendStart_;
  int enemyStart_;
};
