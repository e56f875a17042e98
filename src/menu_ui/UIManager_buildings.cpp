// The castle's windows: the building upgrade window and the building info window.
#include "menu_ui/BuildingState.h"
#include "menu_ui/MenuUpgradePanel.h"
#include "menu_ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A missing object or animator is skipped, so the closing routine still waits and hides the
// window, just without an animation.
void TriggerClose(GameObject* object) {
  if (object)
    if (auto* animator = object->GetComponent<Animator>()) animator->SetTrigger("Close");
}

const char* InfoText(BuildingType type) {
  switch (type) {
    case BuildingType::GoldMine: return "Generates Gold passively";
    case BuildingType::CrystalMine: return "Generates Crystals passively";
    case BuildingType::Barracs:
      return "Unlocks Tower upgrades in battle!\n These improve Tower Capacity and Unit Generation Rate!";
    case BuildingType::ArcherTower:
      return "Unlocks Archer upgrades in battle!\n These improve Archer rate of fire and range!";
    default: return "To be determined";
  }
}

// The panel sits on child 1, so a container with fewer than two children gives null, and callers
// have to check for it.
MenuUpgradePanel* PanelOf(const Ref<GameObject>& container) {
  if (!container || container->childCount() < 2) return nullptr;
  return container->GetChild(1)->GetComponent<MenuUpgradePanel>();
}
}  // namespace

// The selection is stored before the event, so listeners can read the new building. The event
// comes before the flag and the window, so during it buildingUpgradeOpen does not yet reflect this
// opening.
void UIManager::OpenBuildingUpgrade(BuildingType type) {
  selectedBuilding = type;
  buildingUpgradeOpened.Invoke();
  buildingUpgradeOpen = true;
  Show(BuildingUpgradeContainer, true);
  if (MenuUpgradePanel* panel = PanelOf(BuildingUpgradeContainer)) panel->SetUpPanel(type);
}

void UIManager::CloseBuildingUpgrade() { StartRoutine(CloseBuildingUpgradeCRTN()); }

// The info and not-enough-gold windows belong to this one, so they are told to close along with
// it, each in its own routine. buildingUpgradeClosed is raised last, when the window is hidden and
// its flag cleared.
Routine UIManager::CloseBuildingUpgradeCRTN() {
  if (buildingInfoOpen) CloseBuildingInfo();
  if (negOpen) CloseNEG();
  MenuUpgradePanel* panel = PanelOf(BuildingUpgradeContainer);
  if (panel && panel->anim) panel->anim->SetTrigger("Close");
  co_await WaitForSeconds(kCloseTime);
  // The panel is looked up again because the container may have changed during the wait. Pictures
  // are hidden for each type in kAll, whichever building was selected.
  if ((panel = PanelOf(BuildingUpgradeContainer)))
    for (BuildingType type : BuildingState::kAll) panel->HidePictures(type);
  Show(BuildingUpgradeContainer, false);
  buildingUpgradeOpen = false;
  buildingUpgradeClosed.Invoke();
}

void UIManager::OpenBuildingInfo() {
  buildingInfoOpen = true;
  Show(BuildingInfoContainer, true);
  Show(BuildingUpgradeDimm, true);
  // The label is child 0 here. Its text follows selectedBuilding, which OpenBuildingUpgrade sets;
  // before that it is the gold mine's.
  if (BuildingInfoContainer && BuildingInfoContainer->childCount() > 0)
    if (auto* label = BuildingInfoContainer->GetChild(0)->GetComponent<Text>()) label->text = InfoText(selectedBuilding);
}

void UIManager::CloseBuildingInfo() { StartRoutine(CloseBuildingInfoCRTN()); }

// The dimmer stays up through the animation and goes together with the window; the flag is cleared
// last.
Routine UIManager::CloseBuildingInfoCRTN() {
  TriggerClose(BuildingInfoContainer.get());
  co_await WaitForSeconds(kCloseTime);
  Show(BuildingInfoContainer, false);
  Show(BuildingUpgradeDimm, false);
  buildingInfoOpen = false;
}
