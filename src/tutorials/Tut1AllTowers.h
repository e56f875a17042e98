#pragma once
#include "platform/core/Component.h"

class Text;

// The message panels' picture of what soldiers do where they arrive: one of the player's adds to a
// blue tower and takes one from any other.
class Tut1AllTowers : public Component {
 public:
  Ref<Text> FriendText;
  Ref<Text> NeutralText;
  Ref<Text> EnemyText;

  void Start() override;
  void ResetText();
  void FriendlyUnitsEnter();
  void EnemyUnitsEnter();

 private:
  void ShowAll(const char* friendly, const char* neutral, const char* enemy);
};
