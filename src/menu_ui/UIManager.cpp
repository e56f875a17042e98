/*
 * Holds what the overlay windows share: the single instance, the one-second loop, the two
 * not-enough windows and the stat bar. Opening one of those two windows sets its flag and shows it
 * at once; closing starts a routine that triggers the animation, waits kCloseTime, hides the
 * window and only then clears the flag. UIOpen is computed from such flags, so it stays true while
 * a window is still animating shut.
 */
#include "menu_ui/UIManager.h"

#include "menu_ui/CrystalCounter.h"
#include "menu_ui/GoldCounter.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Image.h"

namespace {
// Static members outlast the objects of a scene, so the instance pointer and the event subscribers
// are dropped together here.
const bool kReset = StaticReset::Add([] {
  UIManager::Instance = nullptr;
  UIManager::secondPassed.Clear();
  UIManager::buildingUpgradeOpened.Clear();
  UIManager::buildingUpgradeClosed.Clear();
  UIManager::buildingUpgraded.Clear();
});

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void TriggerClose(const Ref<GameObject>& window) {
  if (!window) return;
  if (auto* animator = window->GetComponent<Animator>()) animator->SetTrigger("Close");
}
}  // namespace

UIManager::OpenWindows::operator bool() const {
  const UIManager* m = Instance;
  return m && (m->settingsOpen || m->buildingUpgradeOpen || m->buildingInfoOpen || m->negOpen || m->necOpen ||
               m->speedUpOpen || m->endGameOpen);
}

void UIManager::Awake() {
  // An object that fails to claim the instance stops here and leaves Current and UILocked as they
  // are.
  if (!ClaimInstance(Instance, *this)) return;
  Current = this;
  UILocked = false;
}

void UIManager::Start() {
  UILocked = false;
  settingsOpen = false;
  buildingUpgradeOpen = false;
  StartRoutine(SecondPassedCRTN());
}

// Game seconds: the loop stands still while game time does.
Routine UIManager::SecondPassedCRTN() {
  for (;;) {
    co_await WaitForSeconds(1.0f);
    // Due upgrades are completed first, so the listeners of secondPassed already see the result in
    // the same tick.
    CheckUpgradesFinished();
    secondPassed.Invoke();
  }
}

void UIManager::OnDestroy() {
  // Destroying some other copy must not clear the pointer to the live one.
  if (Current == this) Current = nullptr;
  ReleaseInstance(Instance, *this);
}

void UIManager::OpenNEG() { OpenNotice(BuildingNEGContainer, BuildingNEGDimm, negOpen); }

void UIManager::OpenNEC() { OpenNotice(BuildingNECContainer, BuildingNECDimm, necOpen); }

void UIManager::CloseNEG() { StartRoutine(CloseNoticeCRTN(BuildingNEGContainer, BuildingNEGDimm, &UIManager::negOpen)); }

void UIManager::CloseNEC() { StartRoutine(CloseNoticeCRTN(BuildingNECContainer, BuildingNECDimm, &UIManager::necOpen)); }

void UIManager::OpenNotice(const Ref<GameObject>& window, const Ref<GameObject>& dimmer, bool& open) {
  open = true;
  Show(dimmer, true);
  Show(window, true);
}

// The refs are taken by value, so the coroutine keeps its own copies across the wait; the member
// pointer tells it which flag to clear.
Routine UIManager::CloseNoticeCRTN(Ref<GameObject> window, Ref<GameObject> dimmer, bool UIManager::*open) {
  TriggerClose(window);
  co_await WaitForSeconds(kCloseTime);
  Show(window, false);
  Show(dimmer, false);
  this->*open = false;
}

void UIManager::UpgradeDimmClicked() {
  if (negOpen) CloseNEG();
  if (buildingInfoOpen) CloseBuildingInfo();
  if (necOpen) CloseNEC();
}

// These calls only start the closing routines, so the flags, and with them UIOpen, are still set
// when this returns. The info window is closed by the building upgrade window's own routine.
void UIManager::CloseAllOpenWindows() {
  if (settingsOpen) CloseSettings();
  if (buildingUpgradeOpen) CloseBuildingUpgrade();
  if (speedUpOpen) CloseSpeedUpUpgrade();
  if (necOpen) CloseNEC();
  if (negOpen) CloseNEG();
}

void UIManager::UpdateStats() {
  if (GoldCounter::Instance) GoldCounter::Instance->UpdateGoldCount();
  if (CrystalCounter::Instance) CrystalCounter::Instance->UpdateCrystalCount();
}

void UIManager::UpdateStatBarColor(StatBarColor color) {
  if (StatBarBackground) StatBarBackground->color = color == StatBarColor::MENU ? statBarMenuColor : statBarGameColor;
}
