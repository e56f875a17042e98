/*
 * Writes fixed counts into three labels. Both arrivals are drawn from the 10, 10, 10 picture and
 * do not add up over repeated calls; an unset label is skipped.
 */
#include "tutorials/Tut1AllTowers.h"

#include "platform/ui/Text.h"

void Tut1AllTowers::Start() { ResetText(); }

void Tut1AllTowers::ResetText() { ShowAll("10", "10", "10"); }

void Tut1AllTowers::FriendlyUnitsEnter() { ShowAll("11", "9", "9"); }

void Tut1AllTowers::EnemyUnitsEnter() { ShowAll("9", "9", "11"); }

void Tut1AllTowers::ShowAll(const char* friendly, const char* neutral, const char* enemy) {
  if (FriendText) FriendText->text = friendly;
  if (NeutralText) NeutralText->text = neutral;
  if (EnemyText) EnemyText->text = enemy;
}
