/*
 * Keeps a building's countdown in step with its unlock time and offers the skip. Each secondPassed
 * event recomputes secondsToUnlock from GameResources; a press turns that number into a price,
 * leaves price and building in the shared statics and opens the window, whose
 * UIManager::TrySpeedUp reads them back.
 */
#include "menu_ui/UpgradeDustController.h"

#include <cmath>

#include "menu_ui/BuildingState.h"
#include "menu_ui/UIManager.h"
#include "persistence/GameResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Text.h"

namespace {
const bool kReset = StaticReset::Add([] {
  UpgradeDustController::speedUpCost = 0;
  UpgradeDustController::speedUpBuildingType = BuildingType::Barracs;
});

std::string TwoDigits(int value) { return (value <= 9 ? "0" : "") + std::to_string(value); }
}  // namespace

void UpgradeDustController::Start() {
  UpdateTimer();
  secondToken_ = UIManager::secondPassed.Subscribe([this] { UpdateTimer(); });
}

// The handler captures this, so it has to go before the cloud does.
void UpgradeDustController::OnDestroy() { UIManager::secondPassed.Unsubscribe(secondToken_); }

std::string UpgradeDustController::FormatTime(int seconds) {
  return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

int UpgradeDustController::SkipPrice(int secondsToUnlock) {
  // Adding 11 rounds the division up: 12 seconds cost 23 / 12 = 1 crystal, 13 cost 24 / 12 = 2.
  return secondsToUnlock <= 0 ? 0 : (secondsToUnlock + 11) / 12;
}

void UpgradeDustController::UpdateTimer() {
  secondsToUnlock = 0;
  const GameResources* res = GameResources::Instance;
  // Truncation turns 0.9 seconds into 0, in line with UIManager's check, which completes an
  // upgrade with less than 1 second left.
  if (res && BuildingState::HasEffect(buildingType))
    secondsToUnlock = static_cast<int>(std::trunc(BuildingState::SecondsRemaining(*res, buildingType)));
  if (timerText) timerText->text = FormatTime(secondsToUnlock > 0 ? secondsToUnlock : 0);
}

void UpgradeDustController::SkipClicked() {
  speedUpCost = SkipPrice(secondsToUnlock);
  speedUpBuildingType = buildingType;
  if (UIManager::Instance) UIManager::Instance->OpenSpeedUpUpgrade();
}

void UpgradeDustController::Close() { StartRoutine(CloseCRTN()); }

Routine UpgradeDustController::CloseCRTN() {
  if (anim) anim->SetTrigger("Close");
  // Deactivating at once would hide the cloud before its closing animation could show.
  co_await WaitForSeconds(0.33f);
  gameObject().SetActive(false);
}

void UpgradeDustController::ShowUpgradeParticles() {
  if (upgradeParticles) upgradeParticles->Play();
}
