/*
 * Drives the first tutorial battle as one coroutine that waits on currentStep. Start registers the
 * listeners and launches the script; the listeners and NextClick then move currentStep, and the
 * script goes on when it sees the step it waits for. A battle that is over sets the step to End,
 * which the waits for a step also accept, so the script then leaves through HideMessages. A skip
 * goes another way: it saves the finished flag and the reward itself and returns to the menu
 * without touching currentStep.
 */
#include "tutorials/Tut1Controller.h"

#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "persistence/GameResources.h"

using ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents;
using ZEK::FirebaseAnalytics::LogType;
using ZEK::FirebaseAnalytics::Suffix;

namespace {
// Tutorial 1's events carry the battle manager's number of it.
const std::string kEventPrefix = "lv_tut_0";
}  // namespace

const char* Tut1StepName(Tut1Steps step) {
  switch (step) {
    case Tut1Steps::Start: return "Start";
    case Tut1Steps::ExplainColors: return "ExplainColors";
    case Tut1Steps::PromptDeployAll: return "PromptDeployAll";
    case Tut1Steps::DeployedAll: return "DeployedAll";
    case Tut1Steps::TowerConverted: return "TowerConverted";
    case Tut1Steps::StopDeploying: return "StopDeploying";
    case Tut1Steps::End: return "End";
  }
  return "";
}

void Tut1Controller::Start() {
  Listen(Tower::_deployAllUnits, [this] {
    // A full send counts only while it is being asked for; one made in another step leaves the
    // script where it is.
    if (currentStep == Tut1Steps::PromptDeployAll) currentStep = Tut1Steps::DeployedAll;
  });
  Listen(Tower::_towerConverted, [this] {
    if (currentStep == Tut1Steps::DeployedAll) currentStep = Tut1Steps::TowerConverted;
  });
  Listen(GameplayManager::_levelEnd, [this] { LevelEnded(); });
  // A reset battle runs the script from the top, which also turns End back into Start.
  Listen(GameplayManager::_resetLevel, [this] {
    if (!Leaving()) Launch(Tut1Behaviour());
  });
  Launch(Tut1Behaviour());
}

// The finished flag is saved here because a battle that ends before the last step makes the script
// leave through HideMessages, which saves nothing.
void Tut1Controller::LevelEnded() {
  currentStep = Tut1Steps::End;
  if (GameResources::Instance) GameResources::Instance->SetTut1Finished(true);
  SaveProfile();
}

void Tut1Controller::NextClick() {
  // Logged before the step changes, so the event names the step the player was reading.
  FirebaseAnalyticsEvents::LogDependentEvent(kEventPrefix + "_next_step" + Tut1StepName(currentStep), LogType::RegularOnly,
                                             Suffix::_click, false);
  if (currentStep == Tut1Steps::ExplainColors) {
    currentStep = Tut1Steps::PromptDeployAll;
  } else if (currentStep == Tut1Steps::TowerConverted) {
    currentStep = Tut1Steps::StopDeploying;
  }
}

void Tut1Controller::SkipClick() {
  // A battle that is over has paid its reward and saved already.
  if (!TakeSkip(Ended())) return;
  FirebaseAnalyticsEvents::LogDependentEvent(kEventPrefix + "_end_skip", LogType::FtuOnly, Suffix::_click, false);
  FirebaseAnalyticsEvents::LogDependentEvent(kEventPrefix + "_skip_step" + Tut1StepName(currentStep), LogType::RegularOnly,
                                             Suffix::_click, false);
  Show(MessageCanvas, false);
  // Flag and coins are both set before the single save, and the save comes before the battle is
  // left.
  if (GameResources* res = GameResources::Instance) {
    res->SetTut1Finished(true);
    res->SetCoins(res->Coins() + 150);
  }
  SaveProfile();
  if (GameplayManager::Instance) GameplayManager::Instance->GoToMenu();
}

void Tut1Controller::HideMessages() {
  // The battle can end while the towers are still held idle, so the hold is released on this path
  // too.
  ReleaseIdle();
  for (const Ref<GameObject>& panel : Panels()) Show(panel, false);
  Show(NextButton, false);
  Show(MessageCanvas, false);
}

// Every wait also ends with the battle: the flag is set by then, and no panel may stay over the
// end-of-battle window.
Routine Tut1Controller::Tut1Behaviour() {
  ReleaseIdle();
  currentStep = Tut1Steps::Start;
  // The flag is static and may still be true from an earlier countdown, which would let the first
  // wait pass at once.
  Countdown::countdownFinished = false;
  if (FriendlyTower) FriendlyTower->StopGeneratingUnits();
  if (_EnemyTower) _EnemyTower->StopGeneratingUnits();
  co_await WaitUntil([this] { return Countdown::countdownFinished || Ended(); });
  if (Ended()) co_return HideMessages();

  // The towers stop for the pause; the input runs again without their production.
  Pause(true);
  // Set before Unpause(false) brings the input back, since the listener ignores a full send made
  // in any other step.
  currentStep = Tut1Steps::PromptDeployAll;
  Show(MessageCanvas, true);
  HoldIdle({FriendlyTower, _EnemyTower});
  Unpause(false);
  Show(Step2, true);
  Allow(FriendlyTower, {&Tower::isInteractable, &Tower::isDragable}, true);
  Allow(NeutralTower, {&Tower::isInteractable}, true);
  if (_EnemyTower) _EnemyTower->genRate = 2.0f;
  co_await WaitUntil([this] { return currentStep == Tut1Steps::DeployedAll || Ended(); });
  if (Ended()) co_return HideMessages();

  Allow(FriendlyTower, {&Tower::isSelectable, &Tower::isInteractable, &Tower::isDragable}, false);
  Show(Step2, false);
  // Production was stopped twice, at the start of the script and by the idle hold, so both are
  // undone.
  ReleaseIdle();
  if (FriendlyTower) FriendlyTower->StartGeneratingUnits();
  if (_EnemyTower) _EnemyTower->StartGeneratingUnits();
  co_await WaitUntil([this] { return currentStep == Tut1Steps::TowerConverted || Ended(); });
  if (Ended()) co_return HideMessages();

  co_await WaitForEndOfFrame();
  TakeCapturedTower();
  Allow(NeutralTower, {&Tower::isSelectable, &Tower::isDragable}, true);
  Allow(NeutralTower, {&Tower::isUpgradeable}, false);
  Allow(FriendlyTower, {&Tower::isSelectable, &Tower::isInteractable, &Tower::isDragable}, true);
  co_await WaitUntil(SecondsOr(1.0f, [this] { return Ended(); }));
  if (Ended()) co_return HideMessages();

  Pause(true);
  co_await WaitForEndOfFrame();
  Show(Step3, true);
  Show(NextButton, true);
  co_await WaitUntil([this] { return currentStep == Tut1Steps::StopDeploying || Ended(); });
  if (Ended()) co_return HideMessages();

  co_await WaitForEndOfFrame();
  Unpause(true);
  Show(Step3, false);
  Show(NextButton, false);
  co_await WaitUntil(SecondsOr(0.5f, [this] { return Ended(); }));
  if (Ended()) co_return HideMessages();

  Show(Step4, true);
  Allow(_EnemyTower, {&Tower::isInteractable}, true);
  co_await WaitUntil([this] { return Ended(); });

  HideMessages();
  if (GameResources::Instance) GameResources::Instance->SetTut1Finished(true);
  SaveProfile();
  // Reached only when the battle ends in the last step; an earlier end returns above without this
  // event.
  FirebaseAnalyticsEvents::LogDependentEvent(kEventPrefix + "_end_normal", LogType::FtuOnly, Suffix::_imp, false);
}
