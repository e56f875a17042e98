/*
 * Shows a tower's garrison as a number and two rings. The tower pushes changes in through
 * SetCount, SetCapFill and DoGenUnitCycle, and the rings are then animated by routines over
 * several frames.
 */
#include "gameplay/UnitCounter.h"

#include <algorithm>
#include <string>

#include "gameplay/Tower.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void UnitCounter::Start() {
  if (!tower) return;
  if (CapFill) CapFill->fillAmount = static_cast<float>(tower->unitCount) / static_cast<float>(tower->Capacity());
  if (UnitFill) UnitFill->fillAmount = 1.0f;
  if (counter) counter->text = std::to_string(tower->unitCount);
}

void UnitCounter::SetCount() {
  // The count is -1 for a moment when a tower falls, which is shown as 0.
  if (tower && counter) counter->text = std::to_string(std::max(tower->unitCount, 0));
}

void UnitCounter::SetCapFill(float amount) {
  // Two easings at once would pull the ring towards different amounts, so the newest replaces the
  // one before.
  if (CapFillCRTN) StopRoutine(CapFillCRTN);
  CapFillCRTN = StartRoutine(SetCapFillCoroutine(amount));
}

Routine UnitCounter::SetCapFillCoroutine(float amount) {
  for (int i = 0; i < StepsForFillUpdate; ++i) {
    // Each step halves the remaining gap: from 0 to 1 it goes 0.5, 0.75, 0.875, and after the
    // default 8 steps 1/256 is left, which the final assignment closes.
    if (CapFill) CapFill->fillAmount += (amount - CapFill->fillAmount) * 0.5f;
    co_await WaitForEndOfFrame();
  }
  if (CapFill) CapFill->fillAmount = amount;
}

void UnitCounter::DoGenUnitCycle() { StartRoutine(DoUnitGenCycleCRTN()); }

// The production ring runs on while the battle is paused: it follows game time, not the pause flag.
Routine UnitCounter::DoUnitGenCycleCRTN() {
  if (UnitFill) UnitFill->fillAmount = 0.0f;
  float elapsed = 0.0f;
  // The tower is tested every round because it may disappear during the cycle.
  while (tower && elapsed < tower->genRate) {
    elapsed += Time::deltaTime;
    if (UnitFill) UnitFill->fillAmount = elapsed / tower->genRate;
    co_await WaitForEndOfFrame();
  }
  // The last step can go slightly past 1, so the ring is set to exactly full.
  if (UnitFill) UnitFill->fillAmount = 1.0f;
}
