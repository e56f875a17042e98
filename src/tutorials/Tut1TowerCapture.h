#pragma once
#include "platform/core/Component.h"

class Text;

// The message panels' picture of a capture: soldiers enter a tower until its garrison drops below
// zero and the tower turns to their side.
class Tut1TowerCapture : public Component {
 public:
  Ref<GameObject> FriendTower;
  Ref<GameObject> EnemyTower;
  Ref<Text> FriendText;
  Ref<Text> NeutralText;
  Ref<Text> EnemyText;
  int unitCounter = 0;

  void Start() override;
  void DecrementCounter();
  void ResetCounter();
  void FlipToFriendly();
  void FlipToEnemy();
};
