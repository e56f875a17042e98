/*
 * Puts the boss object into the HoveredTower shared with PointerController when the pointer
 * enters, and clears it on exit. A missing battle manager counts the same as a paused or finished
 * battle.
 */
#include "gameplay/boss/BossPointerController.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/PointerController.h"
#include "platform/core/GameObject.h"

bool BossPointerController::Ignored() const {
  GameplayManager* gm = GameplayManager::Instance;
  return !gm || gm->paused || GameplayManager::gameOver;
}

void BossPointerController::OnPointerEnter(const PointerEventData& /*data*/) {
  if (Ignored()) return;
  PointerController::HoveredTower = parent;
}

void BossPointerController::OnPointerExit(const PointerEventData& /*data*/) {
  if (Ignored()) return;
  PointerController::HoveredTower = nullptr;
}
