// A tower's in-battle upgrades: the upgrade wheel and the tower and archer lines, paid with units.
#include "services/AudioManager.h"
#include "gameplay/Archer.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/UpgradeButton.h"
#include "gameplay/BattleWindows.h"
#include "persistence/GameResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace {
void Play(const char* name) {
  if (AudioManager::Instance) AudioManager::Instance->Play(name);
}

// Changes only the button's look; whether a purchase goes through is decided in BuyNextLevel.
void SetUnavailable(const Ref<GameObject>& button, bool unavailable) {
  if (!button) return;
  if (auto* a = button->GetComponent<Animator>()) a->SetBool("Unavailable", unavailable);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

void Tower::RefuseUpgrade(GameObject* button) {
  // Other towers use the same purchase code, but their refusals must not glow or sound for the
  // player.
  if (!isFriendly) return;
  if (button) {
    if (auto* b = button->GetComponent<UpgradeButton>()) b->RedGlow();
  }
  Play("tower upgrade unavailable");
}

bool Tower::BuyNextLevel(int& level, int cap, int firstPrice, int secondPrice, GameObject* button) {
  // The step from 0 to 1 costs the first price, the step from 1 to 2 the second. A level of 2 is
  // refused below whatever the cap.
  const int price = level == 0 ? firstPrice : secondPrice;
  if (level >= cap || (level != 0 && level != 1) || unitCount < price) {
    RefuseUpgrade(button);
    return false;
  }
  // A garrison equal to the price is enough and drops to 0, which still holds the tower.
  unitCount -= price;
  // level refers to the tower's own field, so it must rise before UpdateUnitCount for the capacity
  // ring to use the new capacity.
  ++level;
  UpdateUnitCount();
  _towerUpgraded.Invoke();
  return true;
}

void Tower::UpgradeTower(bool /*tut*/) {
  GameplayManager* gm = GameplayManager::Instance;
  if (!gm) return;
  // The second level's model takes the first one's place.
  const Ref<GameObject> show = towerLevel == 0 ? tower1 : tower2;
  // Both models are picked before the purchase, because it raises towerLevel: from 0 tower1
  // appears and nothing is hidden, from 1 tower2 replaces tower1.
  const Ref<GameObject> hide = towerLevel == 0 ? nullptr : tower1;
  if (!BuyNextLevel(towerLevel, gm->BarracsLevel, gm->costs.tw1Cost, gm->costs.tw2Cost, TowerUpgradeButton.get()))
    return;
  // The running routine keeps the old rate and StartGeneratingUnits would leave it alone, so it is
  // stopped and started anew to read the rate of the new level. The soldier in production starts
  // over.
  StopGeneratingUnits();
  GenUnitsCRTN = StartRoutine(GenerateUnitsCoroutine());
  StartRoutine(ShowUpgradeCRTN(show, hide));
}

void Tower::UpgradeArcher(bool /*tut*/) {
  GameplayManager* gm = GameplayManager::Instance;
  if (!gm) return;
  const Ref<GameObject> show = archerLevel == 0 ? archer1 : archer2;
  if (!BuyNextLevel(archerLevel, gm->ArcherLevel, gm->costs.arc1Cost, gm->costs.arc2Cost, ArcherUpgradeButton.get()))
    return;
  // Nothing is hidden: the second archer joins the first.
  StartRoutine(ShowUpgradeCRTN(show, nullptr));
}

// Shows a purchase that is already paid for and counted; only the models and the archer's range
// follow later.
Routine Tower::ShowUpgradeCRTN(Ref<GameObject> show, Ref<GameObject> hide) {
  CloseUpgradeWheel();
  if (UpgradeParticles) UpgradeParticles->Play();
  Play("tower upgrade");
  // A friendly tower changes its look only after the wheel has closed, which takes 0.3 seconds;
  // other towers change at once.
  if (isFriendly) co_await WaitWhile([this] { return upgradeWheelOpen; });
  if (show) show->SetActive(true);
  if (hide) hide->SetActive(false);
  co_await WaitForSeconds(0.3f);
  // The range is refreshed last, when the new model has been active for 0.3 seconds.
  if (Archer) Archer->UpdateRange();
}

void Tower::OpenUpgradeWheel() {
  // UILocked is shared by all towers and held while a wheel opens or closes, so a click during
  // either animation does nothing.
  if (upgradeWheelOpen || BattleWindows::UILocked) return;
  GameplayManager* gm = GameplayManager::Instance;
  if (gm) {
    gm->CloseAllUpgradeWheels(&gameObject());
    if (gm->SelectedTower)
      if (Tower* selected = gm->SelectedTower->GetComponent<Tower>()) selected->Unselect();
  }
  BattleWindows::UILocked = true;
  upgradeWheelOpen = true;
  StartRoutine(OpenUpgradeWheelCoroutine());
  _wheelOpened.Invoke();
}

Routine Tower::OpenUpgradeWheelCoroutine() {
  if (UpgradeWheel) UpgradeWheel->SetActive(true);
  // Prices are written at each opening, since levels may have changed since the last one.
  SetUpgradeCosts();
  if (anim) anim->SetBool("Open", true);
  co_await WaitForSeconds(0.3f);
  // Released only after the opening animation's 0.3 seconds; until then OpenUpgradeWheel refuses
  // every tower.
  BattleWindows::UILocked = false;
}

void Tower::CloseUpgradeWheel() {
  // Returning before the lock is set matters: the routine below is what releases it.
  if (!UpgradeWheel) return;
  _wheelClosed.Invoke();
  BattleWindows::UILocked = true;
  StartRoutine(CloseUpgradeWheelCoroutine());
}

Routine Tower::CloseUpgradeWheelCoroutine() {
  if (anim) anim->SetBool("Open", false);
  co_await WaitForSeconds(0.3f);
  // Stays true until the animation is over, because ShowUpgradeCRTN waits on it before changing
  // the models.
  upgradeWheelOpen = false;
  if (UpgradeWheel) UpgradeWheel->SetActive(false);
  BattleWindows::UILocked = false;
}

void Tower::SetUpgradeCosts() {
  GameplayManager* gm = GameplayManager::Instance;
  if (!gm) return;
  // The tower line has three states: a limit of 0 hides the button, a level below the limit shows
  // a price, and a level at the limit leaves the button visible but unavailable. With a limit of
  // 1, level 0 shows tw1Cost and level 1 shows no price.
  if (gm->BarracsLevel <= 0) {
    if (TowerUpgradeButton) TowerUpgradeButton->SetActive(false);
    SetLabel(towerCost, "");
  } else {
    if (TowerUpgradeButton) TowerUpgradeButton->SetActive(true);
    if (towerLevel < gm->BarracsLevel) {
      SetLabel(towerCost, std::to_string(towerLevel == 0 ? gm->costs.tw1Cost : gm->costs.tw2Cost));
      SetUnavailable(TowerUpgradeButton, false);
    } else {
      SetLabel(towerCost, "");
      SetUnavailable(TowerUpgradeButton, true);
    }
  }
  if (gm->ArcherLevel <= 0) {
    if (ArcherUpgradeButton) ArcherUpgradeButton->SetActive(false);
    SetLabel(archerCost, "");
  } else {
    if (ArcherUpgradeButton) ArcherUpgradeButton->SetActive(true);
    // Without GameResources the limit is 0, so no price is shown and the button reads as
    // unavailable.
    const int castle = GameResources::Instance ? GameResources::Instance->ArcherTowerLevel() : 0;
    if (archerLevel < castle) {
      SetLabel(archerCost, std::to_string(archerLevel == 0 ? gm->costs.arc1Cost : gm->costs.arc2Cost));
      SetUnavailable(ArcherUpgradeButton, false);
    } else {
      SetLabel(archerCost, "");
      SetUnavailable(ArcherUpgradeButton, true);
    }
  }
  // This label follows shieldLevel alone: 0 shows sh1Cost, 1 shows sh2Cost and 2 is blank.
  if (mageCost && mageCost->isActiveAndEnabled()) {
    if (shieldLevel == 0) {
      mageCost->text = std::to_string(gm->costs.sh1Cost);
    } else if (shieldLevel == 1) {
      mageCost->text = std::to_string(gm->costs.sh2Cost);
    } else if (shieldLevel == 2) {
      mageCost->text = "";
    }
  } else {
    SetLabel(mageCost, "");
  }
}
