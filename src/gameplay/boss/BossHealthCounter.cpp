/*
 * Shows the boss's health as text and as a bar filled to current over starting health. Start sets
 * the bar at once, while SetCount replaces any running ease with a new one toward the latest
 * share.
 */
#include "gameplay/boss/BossHealthCounter.h"

#include <algorithm>
#include <string>

#include "gameplay/boss/Boss.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/core/GameObject.h"

float BossHealthCounter::Share() const {
  // The starting health is the divisor, so until it is above 0 the bar reads empty.
  if (!boss || boss->StartHealth <= 0) return 0.0f;
  // A hit after death takes Health below 0 for a moment; the bar shows that as empty.
  return std::clamp(static_cast<float>(boss->Health) / static_cast<float>(boss->StartHealth), 0.0f, 1.0f);
}

void BossHealthCounter::Start() {
  CapFillCRTN = {};
  UpdateHealthFill();
  if (counter && boss) counter->text = std::to_string(boss->Health);
}

void BossHealthCounter::SetCount() {
  if (!boss) return;
  if (counter) counter->text = std::to_string(std::max(boss->Health, 0));
  SetCapFill(Share());
}

void BossHealthCounter::SetCapFill(float amount) {
  if (CapFillCRTN) StopRoutine(CapFillCRTN);
  CapFillCRTN = StartRoutine(FillCRTN(amount));
}

void BossHealthCounter::UpdateHealthFill() {
  if (CapFill) CapFill->fillAmount = Share();
}

Routine BossHealthCounter::FillCRTN(float amount) {
  for (int i = 0; i < StepsForFillUpdate; ++i) {
    // Halves the remaining gap each frame: from 1.0 toward 0.5 it shows 0.75, then 0.625. The
    // assignment after the loop closes what is left.
    if (CapFill) CapFill->fillAmount += (amount - CapFill->fillAmount) * 0.5f;
    co_await WaitForEndOfFrame();
  }
  if (CapFill) CapFill->fillAmount = amount;
}
