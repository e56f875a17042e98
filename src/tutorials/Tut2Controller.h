#pragma once
#include "tutorials/BattleTutorial.h"

enum class Tut2Steps {
  Start = 0, ExplainNoNeed = 1, PromptDeployHalf = 2, DeployedHalf = 3, TowerCaptured = 4, ExplainCancel = 5,
  PromptFinish = 6, End = 7
};
const char* Tut2StepName(Tut2Steps step);

// The second battle tutorial: send half of a tower's units (select it, then the target) and capture
// the neutral tower with them; after a word on what stays at home the player wins the battle. The
// battle stands paused while a message is read; while the player is asked to act, the towers stay
// idle but the input runs. Finished, and saved, when the battle ends or the player skips.
class Tut2Controller : public BattleTutorial {
 public:
  Ref<GameObject> Messages;
  Ref<GameObject> Step2;
  Ref<GameObject> Step3;
  Ref<GameObject> Step4;
  Ref<GameObject> Buttons;
  Tut2Steps currentStep = Tut2Steps::Start;

  void Start() override;

  void NextClicked();
  void SkipClicked();

  int Number() const override { return 1; }
  std::string StepName() const override { return Tut2StepName(currentStep); }

 protected:
  std::vector<Ref<GameObject>> Panels() const override { return {Step2, Step3, Step4}; }

 private:
  Routine TutorialCRTN();
  bool Ended() const { return currentStep == Tut2Steps::End; }
  // The towers in the hands of the player, the way the last step gives them.
  void FreeTheTowers();
  void Finish();
};
