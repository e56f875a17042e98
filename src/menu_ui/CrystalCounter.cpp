/*
 * Shows the crystal balance, which itself lives in GameResources, and changes it on request. Awake
 * claims the shared Instance, Start subscribes to the one-second event, and OnDestroy gives both
 * up.
 */
#include "menu_ui/CrystalCounter.h"

#include "menu_ui/UIManager.h"
#include "persistence/GameResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Text.h"

namespace {
// Initialising this constant is what registers the reset of Instance.
const bool kReset = StaticReset::Add([] { CrystalCounter::Instance = nullptr; });
}  // namespace

void CrystalCounter::Awake() {
  // A counter that does not get the claim must not be kept across scene loads.
  if (!ClaimInstance(Instance, *this)) return;
  gameObject().dontDestroyOnLoad = true;
}

// The balance also changes outside the counter (rewards, purchases, the castle's mines): it is shown
// afresh every second.
void CrystalCounter::Start() {
  UpdateCrystalCount();
  secondToken_ = UIManager::secondPassed.Subscribe([this] { UpdateCrystalCount(); });
}

void CrystalCounter::OnDestroy() {
  // The subscribed lambda holds this pointer, so it must go before the counter does.
  UIManager::secondPassed.Unsubscribe(secondToken_);
  ReleaseInstance(Instance, *this);
}

void CrystalCounter::UpdateCrystalCount() {
  if (Counter && GameResources::Instance) Counter->text = std::to_string(GameResources::Instance->Crystals());
}

void CrystalCounter::AddCrystals(int amount) {
  if (!GameResources::Instance) return;
  GameResources::Instance->AddCrystals(amount);
  UpdateCrystalCount();
}

bool CrystalCounter::RemoveCrystals(int amount) {
  // A balance equal to the amount is enough: 50 from 50 leaves 0.
  if (!GameResources::Instance || GameResources::Instance->Crystals() < amount) return false;
  GameResources::Instance->AddCrystals(-amount);
  UpdateCrystalCount();
  return true;
}
