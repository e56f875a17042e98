// The menu tutorial: tap the barracks, buy its first upgrade, watch it complete, read what it brings,
// then open the map and choose a level. While it runs only the element a prompt points at responds.
#include <string>

#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "menu_ui/ArcherTower.h"
#include "menu_ui/Barracs.h"
#include "menu_ui/BuildingState.h"
#include "menu_ui/CristalMine.h"
#include "menu_ui/CutoutHole.h"
#include "menu_ui/GoldCounter.h"
#include "menu_ui/GoldMine.h"
#include "menu_ui/HeroTower.h"
#include "menu_ui/MageTower.h"
#include "menu_ui/MenuTutSteps.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/UIManager.h"
#include "menu_ui/map/BossLevelButton.h"
#include "menu_ui/map/RegularLevelButton.h"
#include "persistence/GameResources.h"
#include "persistence/XmlSaver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

using ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents;
using ZEK::FirebaseAnalytics::LogType;
using ZEK::FirebaseAnalytics::Suffix;

namespace {
constexpr int kStep(MenuTutSteps s) { return static_cast<int>(s); }

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Save() {
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
}

// Zeroing the token makes a second call harmless, which matters because both the tutorial's end
// and OnDestroy unsubscribe.
void Unsubscribe(Event& event, Event::Token& token) {
  if (token) event.Unsubscribe(token);
  token = 0;
}
}  // namespace

// The names are indexed by the step's number, so their order must match MenuTutSteps up to End. A
// step outside that range gives an empty string.
const char* MenuTutStepName(int step) {
  static const char* const kNames[] = {"Start",           "ExplainUpgrading", "ClickBuilding",
                                       "BuyUpgrade",      "CloseUpgrade",     "ExplainBenefits",
                                       "ClickMap",        "ClickLevel",       "End"};
  return step >= 0 && step <= kStep(MenuTutSteps::End) ? kNames[step] : "";
}

// The flag is set before anything else, so later calls return at once, also when the barracks was
// already built and no routine was started.
void MenuUIController::StartTutorial() {
  if (menuTutStarted) return;
  menuTutStarted = true;
  GameResources* res = GameResources::Instance;
  if (res && res->BarracsLevel() > 0) {
    res->SetMenuTutFinished(true);
    Save();
    return;
  }
  Log::Info("Menu tutorial started");
  StartRoutine(MenuTutorialCRTN());
}

// The open flag is set at any step, because the routine uses it to skip the tap prompt. The step
// itself moves on only from ClickBuilding.
void MenuUIController::TutBuildingClicked() {
  upgradePanelOpen = true;
  if (currentStep == kStep(MenuTutSteps::ClickBuilding)) currentStep = kStep(MenuTutSteps::BuyUpgrade);
}

// Closing means the same step whether or not something was bought; the routine tells the two apart
// by upgraded.
void MenuUIController::UpgradeClosed() {
  upgradePanelOpen = false;
  currentStep = kStep(MenuTutSteps::CloseUpgrade);
}

void MenuUIController::TutBuildingUpgraded() { upgraded = true; }

// Moves on only from the two steps listed here, so a press at any other step changes nothing.
void MenuUIController::NextTutStep() {
  if (currentStep == kStep(MenuTutSteps::ExplainUpgrading)) currentStep = kStep(MenuTutSteps::ClickBuilding);
  else if (currentStep == kStep(MenuTutSteps::CloseUpgrade)) currentStep = kStep(MenuTutSteps::ExplainBenefits);
}

void MenuUIController::TutMapClicked() {
  if (currentStep == kStep(MenuTutSteps::ExplainBenefits)) currentStep = kStep(MenuTutSteps::ClickMap);
}

// Reacts only after the map prompt has been answered. EndTutCRTN then changes the step, so a
// second selection does not start it again.
void MenuUIController::LevelSelected() {
  if (currentStep == kStep(MenuTutSteps::ClickMap)) StartRoutine(EndTutCRTN());
}

// The casts give the six different building types one common pointer type for the list; unset
// references become null and are skipped.
void MenuUIController::SetAllBuildingsEnabled(bool enabled) {
  for (CastleBuilding* b : {static_cast<CastleBuilding*>(goldMine.get()), static_cast<CastleBuilding*>(crystalMine.get()),
                            static_cast<CastleBuilding*>(barracs.get()), static_cast<CastleBuilding*>(archerTower.get()),
                            static_cast<CastleBuilding*>(mageTower.get()), static_cast<CastleBuilding*>(heroTower.get())})
    if (b) b->isEnabled = enabled;
}

void MenuUIController::SetTabsEnabled(bool enabled) {
  for (const Ref<Button>& tab : {ShopBtn, CastleBtn, MapBtn})
    if (tab) tab->interactable = enabled;
}

// Also called from OnDestroy when the tutorial may never have run, in which case all tokens are 0
// and nothing happens.
void MenuUIController::UnsubscribeTutorial() {
  Unsubscribe(Barracs::buildingClicked, tutBuildingClicked_);
  Unsubscribe(UIManager::buildingUpgraded, tutUpgraded_);
  Unsubscribe(UIManager::buildingUpgradeClosed, tutUpgradeClosed_);
  Unsubscribe(RegularLevelButton::levelSelected, tutLevelSelected_);
  Unsubscribe(BossLevelButton::levelSelected, tutBossLevelSelected_);
}

// Shows the prompts in order and waits between them. The event handlers do no more than set
// currentStep and the upgrade flags, which the waits here poll, so each wait depends on one
// handler reaching exactly the step it names. Only the last part, switching the menu back on, is
// left to EndTutCRTN.
Routine MenuUIController::MenuTutorialCRTN() {
  if (UIManager::Instance) UIManager::Instance->UpdateStatBarColor(StatBarColor::MENU);
  tutBuildingClicked_ = Barracs::buildingClicked.Subscribe([this] { TutBuildingClicked(); });
  tutUpgraded_ = UIManager::buildingUpgraded.Subscribe([this] { TutBuildingUpgraded(); });
  tutUpgradeClosed_ = UIManager::buildingUpgradeClosed.Subscribe([this] { UpgradeClosed(); });
  tutLevelSelected_ = RegularLevelButton::levelSelected.Subscribe([this] { LevelSelected(); });
  // A boss level chosen at the map prompt ends the tutorial too: otherwise the buildings and tabs
  // would stay switched off for the rest of the run.
  tutBossLevelSelected_ = BossLevelButton::levelSelected.Subscribe([this] { LevelSelected(); });

  GameResources& res = *GameResources::Instance;
  // The first price is what level 0 pays. A player below it is raised to it, not given it on top:
  // with a price of 100, 30 coins become 100 and 150 stay 150. Otherwise the buy prompt could not
  // be followed.
  const int firstPrice = BuildingState::Costs(res, BuildingType::Barracs).front();
  if (res.Coins() < firstPrice) {
    res.SetCoins(firstPrice);
    Save();
    if (GoldCounter::Instance) GoldCounter::Instance->UpdateGoldCount();
  }

  currentStep = kStep(MenuTutSteps::Start);
  // The barracks must be in view, and the castle's tab is about to be switched off.
  SwitchTo(kCastle);
  // Every building goes off first, and the barracks alone is switched on again after the pause,
  // when its prompt is about to show.
  SetAllBuildingsEnabled(false);
  Log::Info("Barracs and archer tower disabled");
  SetTabsEnabled(false);
  co_await WaitForSeconds(1.5f);

  Show(MenuTutorial, true);
  currentStep = kStep(MenuTutSteps::ClickBuilding);
  if (barracs) barracs->isEnabled = true;
  upgraded = false;
  // Bought in an earlier run that ended before the tutorial could note it: go on from the purchase.
  if (res.UpgradingBarracs()) {
    upgraded = true;
    currentStep = kStep(MenuTutSteps::CloseUpgrade);
  }

  while (!upgraded) {
    Show(Step2, true);
    // Set again on each pass, because closing the window without buying left the step at
    // CloseUpgrade. TutBuildingClicked moves on only from ClickBuilding, so without this the next
    // tap would not end the wait.
    currentStep = kStep(MenuTutSteps::ClickBuilding);
    // With the window already open no further tap is to be expected, so the wait is skipped.
    if (!upgradePanelOpen) co_await WaitUntil([this] { return currentStep == kStep(MenuTutSteps::BuyUpgrade); });
    Show(Step2, false);
    Show(Step3, true);
    if (upgraded) break;
    co_await WaitUntil([this] { return currentStep == kStep(MenuTutSteps::CloseUpgrade); });
    // A purchase may be reported in the same frame as the closing; waiting for the frame's end
    // lets upgraded be set before it is tested.
    co_await WaitForEndOfFrame();
    Show(Step3, false);
    if (upgraded) break;
    // Closed without buying: back to the tap prompt.
    co_await WaitForSeconds(0.4f);
    Log::Info(std::string("pre check upgraded: ") + (upgraded ? "True" : "False"));
  }

  Show(Step2, false);
  Show(Step3, false);
  // Bought, so the barracks stops responding while its upgrade runs.
  if (barracs) barracs->isEnabled = false;
  // Saved before the wait for the upgrade, so a player who quits meanwhile has the tutorial
  // recorded as finished.
  res.SetMenuTutFinished(true);
  Save();
  // Also ends if GameResources disappears, instead of waiting forever.
  co_await WaitWhile([] { return GameResources::Instance && GameResources::Instance->UpgradingBarracs(); });
  if (barracs) barracs->isEnabled = false;
  co_await WaitForSeconds(2.0f);

  // The page's next button moves on from CloseUpgrade; the window has long closed by now.
  if (currentStep < kStep(MenuTutSteps::CloseUpgrade)) currentStep = kStep(MenuTutSteps::CloseUpgrade);
  Show(Step4, true);
  // NextTutStep reaches this step from CloseUpgrade, which is why the step was brought up to at
  // least that before the page was shown.
  co_await WaitUntil([this] { return currentStep == kStep(MenuTutSteps::ExplainBenefits); });
  Show(Step4, false);
  co_await WaitForSeconds(0.5f);

  Show(Step5, true);
  // Only the map tab is released here; the shop and castle tabs stay off until EndTutCRTN.
  if (MapBtn) MapBtn->interactable = true;
  co_await WaitUntil([this] { return currentStep == kStep(MenuTutSteps::ClickMap); });

  FirebaseAnalyticsEvents::LogDependentEvent("menu_tut_go_to_map", LogType::FtuOnly, Suffix::_click, false);
  Show(Step5, false);
  if (levelHole) {
    // The target is set before Follow and before Step6 appears, so the hole is placed by the time
    // the prompt is seen. The target is null when the current level has no button on the map.
    levelHole->target = CurrentLevelButton();
    levelHole->Follow();
  }
  Show(Step6, true);
  co_await WaitUntil([this] { return currentStep == kStep(MenuTutSteps::ClickLevel); });
}

Routine MenuUIController::EndTutCRTN() {
  // Set first: it releases the last wait in MenuTutorialCRTN and makes LevelSelected ignore
  // further choices.
  currentStep = kStep(MenuTutSteps::ClickLevel);
  Show(Step6, false);
  SetAllBuildingsEnabled(true);
  Log::Info("Barracs and Archer tower enabled");
  SetTabsEnabled(true);
  UnsubscribeTutorial();
  Show(MenuTutorial, false);
  co_await NextFrame();
}
