#include "tutorials/Tut2Controller.h"

#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "persistence/GameResources.h"

const char* Tut2StepName(Tut2Steps step) {
  switch (step) {
    case Tut2Steps::Start: return "Start";
    case Tut2Steps::ExplainNoNeed: return "ExplainNoNeed";
    case Tut2Steps::PromptDeployHalf: return "PromptDeployHalf";
    case Tut2Steps::DeployedHalf: return "DeployedHalf";
    case Tut2Steps::TowerCaptured: return "TowerCaptured";
    case Tut2Steps::ExplainCancel: return "ExplainCancel";
    case Tut2Steps::PromptFinish: return "PromptFinish";
    case Tut2Steps::End: return "End";
  }
  return "";
}

void Tut2Controller::Start() {
  Listen(Tower::_deployHalfUnits, [this] {
    if (currentStep == Tut2Steps::PromptDeployHalf) currentStep = Tut2Steps::DeployedHalf;
  });
  Listen(Tower::_towerConverted, [this] {
    if (currentStep == Tut2Steps::DeployedHalf) currentStep = Tut2Steps::TowerCaptured;
  });
  Listen(GameplayManager::_levelEnd, [this] { currentStep = Tut2Steps::End; });
  Launch(TutorialCRTN());
}

void Tut2Controller::NextClicked() {
  if (currentStep == Tut2Steps::ExplainNoNeed) {
    currentStep = Tut2Steps::PromptDeployHalf;
  } else if (currentStep == Tut2Steps::TowerCaptured) {
    currentStep = Tut2Steps::PromptFinish;
  }
}

// A skipped tutorial is over: the script stops where it stands, so that no later step pauses the
// battle behind hidden messages, and the player gets the towers of the last step.
void Tut2Controller::SkipClicked() {
  if (!TakeSkip(Ended())) return;
  Show(Messages, false);
  if (GameResources::Instance) GameResources::Instance->SetTut2Finished(true);
  SaveProfile();
  FreeTheTowers();
  // The skip button shows with the message that paused the battle for the next button.
  if (GameplayManager* gm = GameplayManager::Instance; gm && gm->paused && !GameplayManager::gameOver) Unpause(true);
}

void Tut2Controller::FreeTheTowers() {
  for (const Ref<Tower>& tower : {FriendlyTower, NeutralTower})
    Allow(tower, {&Tower::isInteractable, &Tower::isSelectable, &Tower::isDragable}, true);
  Allow(_EnemyTower, {&Tower::isInteractable}, true);
}

void Tut2Controller::Finish() {
  ReleaseIdle();
  for (const Ref<Tower>& tower : {FriendlyTower, _EnemyTower, NeutralTower}) Allow(tower, {&Tower::isInteractable}, false);
  Show(Messages, false);
  if (GameResources::Instance) GameResources::Instance->SetTut2Finished(true);
  SaveProfile();
}

// Every wait also ends with the battle, which finishes the tutorial: a player who lost it early
// would otherwise meet it again on every start.
Routine Tut2Controller::TutorialCRTN() {
  currentStep = Tut2Steps::Start;
  co_await WaitUntil([this] { return Countdown::countdownFinished || Ended(); });
  if (Ended()) co_return Finish();

  Pause(true);
  co_await WaitUntil(SecondsOr(1.5f, [this] { return Ended(); }));
  if (Ended()) co_return Finish();

  Show(Messages, true);
  currentStep = Tut2Steps::PromptDeployHalf;
  Show(Step2, true);
  Allow(FriendlyTower, {&Tower::isInteractable, &Tower::isSelectable}, true);
  Allow(NeutralTower, {&Tower::isInteractable}, true);
  if (_EnemyTower) _EnemyTower->genRate = 2.0f;
  // The player must be able to send: the input runs again, the towers stay stopped.
  HoldIdle({FriendlyTower, _EnemyTower});
  Unpause(false);
  co_await WaitUntil([this] { return currentStep == Tut2Steps::DeployedHalf || Ended(); });
  if (Ended()) co_return Finish();

  ReleaseIdle();
  Unpause(true);
  Show(Step2, false);
  Allow(FriendlyTower, {&Tower::isInteractable, &Tower::isSelectable}, false);
  Allow(NeutralTower, {&Tower::isInteractable}, false);
  co_await WaitUntil([this] { return currentStep == Tut2Steps::TowerCaptured || Ended(); });
  if (Ended()) co_return Finish();

  TakeCapturedTower();
  Allow(NeutralTower, {&Tower::isInteractable, &Tower::isSelectable, &Tower::isDragable, &Tower::isHoldable, &Tower::isUpgradeable},
        false);
  co_await WaitUntil(SecondsOr(1.0f, [this] { return Ended(); }));
  if (Ended()) co_return Finish();

  Pause(true);
  Show(Step3, true);
  Show(Buttons, true);
  co_await WaitUntil([this] { return currentStep == Tut2Steps::PromptFinish || Ended(); });
  if (Ended()) co_return Finish();

  Unpause(true);
  Show(Step3, false);
  Show(Buttons, false);
  Show(Step4, true);
  FreeTheTowers();
  co_await WaitUntil([this] { return Ended(); });
  Finish();
}
