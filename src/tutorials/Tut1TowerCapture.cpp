/*
 * Shows one shrinking count in three labels and flips which of the two tower objects is active.
 */
#include "tutorials/Tut1TowerCapture.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {
void ShowText(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

void Tut1TowerCapture::Start() { unitCounter = 3; }

void Tut1TowerCapture::DecrementCounter() {
  // The old count plus two equals the new count plus three: from 3 this writes 5, then the other
  // labels get 2. Further calls write 4 and 1, then 3 and 0, the floor.
  ShowText(NeutralText, std::to_string(unitCounter + 2));
  unitCounter = std::max(unitCounter - 1, 0);
  ShowText(FriendText, std::to_string(unitCounter));
  ShowText(EnemyText, std::to_string(unitCounter));
}

void Tut1TowerCapture::ResetCounter() {
  unitCounter = 3;
  ShowText(FriendText, "3");
  ShowText(NeutralText, "6");
  ShowText(EnemyText, "3");
}

void Tut1TowerCapture::FlipToFriendly() {
  if (FriendTower) FriendTower->SetActive(true);
  if (EnemyTower) EnemyTower->SetActive(false);
}

void Tut1TowerCapture::FlipToEnemy() {
  if (FriendTower) FriendTower->SetActive(false);
  if (EnemyTower) EnemyTower->SetActive(true);
}
