// Timed building upgrades: starting them, the once-a-second completion check, and skipping the rest of
// a wait for crystals.
#include "services/AudioManager.h"
#include "menu_ui/BuildingState.h"
#include "menu_ui/CrystalCounter.h"
#include "menu_ui/MenuParticleController.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/UIManager.h"
#include "menu_ui/UpgradeDustController.h"
#include "persistence/GameResources.h"
#include "persistence/XmlSaver.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace {
void Save() {
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
}

void PlaySound(const char* name) {
  if (AudioManager::Instance) AudioManager::Instance->Play(name);
}

// Shows or hides a dust cloud; a cloud coming into view shows the current countdown at once.
void ShowDust(const Ref<GameObject>& dust, bool shown) {
  if (!dust) return;
  dust->SetActive(shown);
  if (shown)
    if (auto* cloud = dust->GetComponent<UpgradeDustController>()) cloud->UpdateTimer();
}
}  // namespace

void UIManager::StartUpgrade(BuildingType type) {
  GameResources* res = GameResources::Instance;
  if (!res) return;
  const auto begin = [&](const Ref<GameObject>& dust) {
    BuildingState::SetTimeToUnlock(*res, type,
                                     DateTime::UtcNow().AddSeconds(BuildingState::FullWaitSeconds(*res, type)));
    BuildingState::SetUpgrading(*res, type, true);
    ShowDust(dust, true);
  };
  if (type == BuildingType::Barracs) {
    buildingUpgraded.Invoke();
    Log::Info("invoked upgraded");
    begin(BarracsUpgradeDust);
  } else if (type == BuildingType::ArcherTower) {
    begin(ArcherTowerUpgradeDust);
    buildingUpgraded.Invoke();
  }
  Save();
}

bool UIManager::CheckUpgradeFinished(BuildingType type, const Ref<GameObject>& dust,
                                     const Ref<MenuParticleController>& fx, const char* sound) {
  GameResources& res = *GameResources::Instance;
  // A cloud may be switched on inside a view that is not shown; it is put away all the same.
  const bool dustOn = dust && dust->activeSelf();
  if (!BuildingState::Upgrading(res, type)) {
    if (dustOn) dust->SetActive(false);
    return false;
  }
  // A clock turned back since the upgrade started would otherwise push its end away.
  bool changed = BuildingState::CapTimeToUnlock(res, type);
  if (BuildingState::SecondsRemaining(res, type) >= 1.0) return changed;
  BuildingState::SetUpgrading(res, type, false);
  const int level = BuildingState::Level(res, type);
  BuildingState::SetLevel(res, type, std::min(level + 1, BuildingState::MaxLevel(res, type)));
  if (fx) fx->ShowParticles();
  if (dustOn && dust->activeInHierarchy()) {
    if (auto* cloud = dust->GetComponent<UpgradeDustController>()) cloud->Close();
  } else if (dustOn) {
    dust->SetActive(false);
  }
  if (speedUpOpen && !speedUpClosing_) CloseSpeedUpUpgrade();
  PlaySound(sound);
  return true;
}

void UIManager::CheckUpgradesFinished() {
  if (!GameResources::Instance || !GameResources::Instance->setupFinished) return;
  const bool barracs =
      CheckUpgradeFinished(BuildingType::Barracs, BarracsUpgradeDust, BarracsParticleFx, "menu upgrade complete");
  const bool archers =
      CheckUpgradeFinished(BuildingType::ArcherTower, ArcherTowerUpgradeDust, ArcherTowerParticleFx, "menu upgrade");
  // Saving only on a change: every save stamps the last-played time, and an idle device must not look
  // like the most recently played one.
  if (barracs || archers) Save();
  if (MenuUIController::Instance) MenuUIController::Instance->SetUpBuildings();
}

void UIManager::SetUpBuildingUpgrades() {
  const GameResources* res = GameResources::Instance;
  if (!res) return;
  ShowDust(ArcherTowerUpgradeDust, res->UpgradingArcherTower());
  if (MenuUIController::Instance) MenuUIController::Instance->SetUpBuildings();
  ShowDust(BarracsUpgradeDust, res->UpgradingBarracs());
}

void UIManager::OpenSpeedUpUpgrade() {
  if (BuildingSpeedUpContainer) BuildingSpeedUpContainer->SetActive(true);
  if (BuildingSpeedUpDimm) BuildingSpeedUpDimm->SetActive(true);
  speedUpOpen = true;
  const bool barracs = UpgradeDustController::speedUpBuildingType == BuildingType::Barracs;
  if (BuildingSpeedUpBarracsImage) BuildingSpeedUpBarracsImage->SetActive(barracs);
  if (BuildingSpeedUpArcherImage) BuildingSpeedUpArcherImage->SetActive(!barracs);
  if (BuildingSpeedUpCostText) BuildingSpeedUpCostText->text = std::to_string(UpgradeDustController::speedUpCost);
}

void UIManager::TrySpeedUp() {
  GameResources* res = GameResources::Instance;
  const BuildingType type = UpgradeDustController::speedUpBuildingType;
  // A press while the window closes, or once the upgrade is over, buys nothing.
  if (!res || !speedUpOpen || speedUpClosing_ || !BuildingState::Upgrading(*res, type)) return;
  const int cost = UpgradeDustController::speedUpCost;
  if (res->Crystals() < cost) {
    OpenNEC();
    return;
  }
  if (!CrystalCounter::Instance || !CrystalCounter::Instance->RemoveCrystals(cost)) return;
  BuildingState::SetTimeToUnlock(*res, type, DateTime::UtcNow());
  Save();
  PlaySound("crystals");
  UpdateStats();
  CloseSpeedUpUpgrade();
  CheckUpgradesFinished();
}

void UIManager::CloseSpeedUpUpgrade() { StartRoutine(CloseSpeedUpUpgradeCRTN()); }

Routine UIManager::CloseSpeedUpUpgradeCRTN() {
  speedUpClosing_ = true;
  if (necOpen) CloseNEC();
  if (BuildingSpeedUpContainer && BuildingSpeedUpContainer->childCount() > 1)
    if (auto* animator = BuildingSpeedUpContainer->GetChild(1)->GetComponent<Animator>()) animator->SetTrigger("Close");
  co_await WaitForSeconds(kCloseTime);
  speedUpOpen = false;
  if (BuildingSpeedUpContainer) BuildingSpeedUpContainer->SetActive(false);
  if (BuildingSpeedUpDimm) BuildingSpeedUpDimm->SetActive(false);
  speedUpClosing_ = false;
}
