/*
 * Runs the upgrade lesson, or an ordinary battle when the profile already has it finished.
 * FirstFrame makes that choice: it either opens up the towers and waits to unpause, or launches
 * the tutorial script, which a level reset launches again. The script is a chain of waits on
 * currentStep, which the wheel listeners, NextClicked and the script itself advance. The end of
 * the battle sets End, which releases the current wait and leads to Finish, where the result is
 * saved. SkipClicked saves on its own and goes to the menu.
 */
#include "tutorials/Tut3Controller.h"

#include "gameplay/Countdown.h"
#include "gameplay/EnemyTower.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "menu_ui/UIManager.h"
#include "persistence/GameResources.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"

const char* Tut3StepName(Tut3Steps step) {
  switch (step) {
    case Tut3Steps::Start: return "Start";
    case Tut3Steps::ExplainHard: return "ExplainHard";
    case Tut3Steps::PromptOpenWheel: return "PromptOpenWheel";
    case Tut3Steps::PropmtSelectUpgrade: return "PropmtSelectUpgrade";
    case Tut3Steps::UpgradeWheelClosed: return "UpgradeWheelClosed";
    case Tut3Steps::ExplainArcher: return "ExplainArcher";
    case Tut3Steps::PromptFinish: return "PromptFinish";
    case Tut3Steps::End: return "End";
  }
  return "";
}

void Tut3Controller::Start() { StartRoutine(FirstFrame()); }

Routine Tut3Controller::FirstFrame() {
  if (GameResources::Instance && GameResources::Instance->Tut3Finished()) {
    Allow(FriendlyTower, {&Tower::isDragable, &Tower::isFriendly, &Tower::isHoldable, &Tower::isSelectable,
                          &Tower::isInteractable, &Tower::isUpgradeable}, true);
    Allow(FriendlyTower, {&Tower::isTutorialTower}, false);
    Allow(NeutralTower, {&Tower::isDragable, &Tower::isHoldable, &Tower::isInteractable, &Tower::isUpgradeable}, true);
    Allow(NeutralTower, {&Tower::isFriendly, &Tower::isTutorialTower}, false);
    Allow(_EnemyTower, {&Tower::isDragable, &Tower::isEnemy, &Tower::isHoldable, &Tower::isInteractable, &Tower::isUpgradeable},
          true);
    Allow(_EnemyTower, {&Tower::isFriendly, &Tower::isTutorialTower}, false);
    if (_EnemyTower)
      if (auto* logic = _EnemyTower->GetComponent<::EnemyTower>()) logic->canAttack = true;
    Show(Messages, false);
    // A tutorial level stays paused after its countdown until its script lets go: here nothing
    // else would.
    Launch(NormalPlayCRTN());
  } else {
    // Listened to only on this branch; the profile is not read again, so a reset after Finish
    // still replays the lesson unless the tutorial is leaving.
    Listen(GameplayManager::_resetLevel, [this] {
      if (!Leaving()) DoTutorial();
    });
    DoTutorial();
  }
  co_await NextFrame();
}

Routine Tut3Controller::NormalPlayCRTN() {
  // Uses gameOver and not Ended(), because on this path no listener is registered that could set
  // currentStep to End.
  co_await WaitUntil([] { return Countdown::countdownFinished || GameplayManager::gameOver; });
  if (!GameplayManager::gameOver) Unpause(true);
}

void Tut3Controller::SubscribeSteps() {
  // The script calls this on each run, also after a reset; a second set of listeners would handle
  // each event twice.
  if (stepsSubscribed_) return;
  stepsSubscribed_ = true;
  Listen(Tower::_towerUpgraded, [this] {
    upgraded = true;
    if (!TowerUpgradeButton) return;
    if (auto* animator = TowerUpgradeButton->GetComponent<Animator>()) animator->SetBool("Unavailable", true);
    if (auto* button = TowerUpgradeButton->GetComponent<Button>()) button->SetEnabled(true);
  });
  Listen(Tower::_wheelOpened, [this] {
    if (currentStep == Tut3Steps::PromptOpenWheel) currentStep = Tut3Steps::PropmtSelectUpgrade;
  });
  Listen(Tower::_wheelClosed, [this] {
    if (currentStep == Tut3Steps::PropmtSelectUpgrade) currentStep = Tut3Steps::UpgradeWheelClosed;
  });
  Listen(GameplayManager::_levelEnd, [this] { currentStep = Tut3Steps::End; });
}

void Tut3Controller::DoTutorial() { Launch(DoTutorialCRTN()); }

void Tut3Controller::NextClicked() {
  if (currentStep == Tut3Steps::ExplainHard) {
    currentStep = Tut3Steps::PromptOpenWheel;
  } else if (currentStep == Tut3Steps::ExplainArcher) {
    currentStep = Tut3Steps::PromptFinish;
  }
}

void Tut3Controller::SkipClicked() {
  if (!TakeSkip(Ended())) return;
  Show(Messages, false);
  if (GameResources::Instance) GameResources::Instance->SetTut3Finished(true);
  SaveProfile();
  if (GameplayManager::Instance) GameplayManager::Instance->GoToMenu();
}

void Tut3Controller::Finish() {
  // The battle may end between HoldIdle and the script's own ReleaseIdle, with any panel up, so
  // everything is undone here whatever the step.
  ReleaseIdle();
  for (const Ref<GameObject>& panel : Panels()) Show(panel, false);
  Show(Buttons, false);
  Show(Messages, false);
  if (GameResources::Instance) GameResources::Instance->SetTut3Finished(true);
  SaveProfile();
}

// Every wait also ends with the battle, which finishes the tutorial: a player who lost it early
// would otherwise meet it again on every start, and its panels would cover the end window.
Routine Tut3Controller::DoTutorialCRTN() {
  // Comes before the first wait, which needs the level end listener to see a battle that ends
  // early.
  SubscribeSteps();
  ReleaseIdle();
  upgraded = false;
  currentStep = Tut3Steps::Start;
  Pause(true);
  if (_EnemyTower) _EnemyTower->SetEnabled(false);
  Countdown::countdownFinished = false;
  if (FriendlyTower) FriendlyTower->StopGeneratingUnits();
  if (_EnemyTower) _EnemyTower->StopGeneratingUnits();
  co_await WaitUntil([this] { return Countdown::countdownFinished || Ended(); });
  if (Ended()) co_return Finish();
  // The second condition matters here: without it an open window would hold the script after the
  // battle has ended.
  co_await WaitWhile([this] { return UIManager::UIOpen && !Ended(); });
  if (Ended()) co_return Finish();

  currentStep = Tut3Steps::ExplainHard;
  Show(Messages, true);
  Show(Step1, true);
  Show(Buttons, true);
  co_await WaitUntil([this] { return currentStep == Tut3Steps::PromptOpenWheel || Ended(); });
  if (Ended()) co_return Finish();

  Show(Buttons, false);
  Show(Step1, false);
  Allow(FriendlyTower, {&Tower::isInteractable, &Tower::isUpgradeable}, true);
  // The player must be able to hold the tower: the input runs again, the towers stay stopped.
  HoldIdle({FriendlyTower, _EnemyTower});
  Unpause(false);
  currentStep = Tut3Steps::PromptOpenWheel;
  Show(Step2, true);
  co_await WaitUntil([this] { return currentStep == Tut3Steps::PropmtSelectUpgrade || Ended(); });
  if (Ended()) co_return Finish();

  // Each pass covers one open wheel. If it closes with upgraded still false, the step goes back to
  // PromptOpenWheel, the one step from which the listener accepts the next opening, and another
  // pass begins.
  for (;;) {
    Show(Step2, false);
    Show(Step3, true);
    co_await WaitUntil([this] { return currentStep == Tut3Steps::UpgradeWheelClosed || Ended(); });
    if (Ended()) co_return Finish();
    Show(Step3, false);
    // An upgrade reported up to 0.3 seconds after the closing still counts, as upgraded is read
    // only after this wait.
    co_await WaitUntil(SecondsOr(0.3f, [this] { return Ended(); }));
    if (Ended()) co_return Finish();
    if (upgraded) break;
    // Closed without buying: open it again until an upgrade is bought.
    currentStep = Tut3Steps::PromptOpenWheel;
    Show(Step2, true);
    co_await WaitUntil([this] { return currentStep == Tut3Steps::PropmtSelectUpgrade || Ended(); });
    if (Ended()) co_return Finish();
  }

  co_await WaitUntil(SecondsOr(0.7f, [this] { return Ended(); }));
  if (Ended()) co_return Finish();
  currentStep = Tut3Steps::ExplainArcher;
  // With the 0.3 and 0.7 seconds before it, the last panel follows the closing of the wheel by
  // about 1.5 seconds.
  co_await WaitUntil(SecondsOr(0.5f, [this] { return Ended(); }));
  if (Ended()) co_return Finish();

  Show(Step5, true);
  // From here the idle hold, the pause and the stopped production are all undone; the enemy tower,
  // disabled since the start of the script, is enabled before it produces.
  ReleaseIdle();
  Unpause(true);
  Allow(FriendlyTower, {&Tower::isSelectable, &Tower::isDragable}, true);
  if (FriendlyTower) FriendlyTower->StartGeneratingUnits();
  Allow(NeutralTower, {&Tower::isSelectable, &Tower::isInteractable}, true);
  if (EnemyLogic) EnemyLogic->canAttack = true;
  Allow(_EnemyTower, {&Tower::isInteractable, &Tower::isSelectable}, true);
  if (_EnemyTower) {
    _EnemyTower->SetEnabled(true);
    _EnemyTower->StartGeneratingUnits();
  }
  // No check is needed after this wait: if the battle has ended, the next one passes at once and
  // Finish still runs.
  co_await WaitUntil(SecondsOr(5.0f, [this] { return Ended(); }));
  Show(Step5, false);
  co_await WaitUntil([this] { return Ended(); });
  Finish();
}
