#pragma once
#include "tutorials/BattleTutorial.h"

class UICanvas;

enum class Tut1Steps { Start = 0, ExplainColors = 1, PromptDeployAll = 2, DeployedAll = 3, TowerConverted = 4, StopDeploying = 5, End = 6 };
const char* Tut1StepName(Tut1Steps step);

// The first battle tutorial: send all of a tower's units with a drag, capture a tower with them,
// learn that a tap stops a stream, then win the battle. The script switches the towers' permissions
// and production step by step and shows one message panel a step; the tutorial counts as finished
// when the battle ends, won or lost, or when the player skips it.
class Tut1Controller : public BattleTutorial {
 public:
  Ref<GameObject> MessageCanvas;
  Ref<GameObject> NextButton;
  Ref<GameObject> Step2;
  Ref<GameObject> Step3;
  Ref<GameObject> Step4;
  Tut1Steps currentStep = Tut1Steps::Start;

  void Start() override;

  void NextClick();
  void SkipClick();

  int Number() const override { return 0; }
  std::string StepName() const override { return Tut1StepName(currentStep); }

 protected:
  std::vector<Ref<GameObject>> Panels() const override { return {Step2, Step3, Step4}; }

 private:
  Routine Tut1Behaviour();
  void LevelEnded();
  bool Ended() const { return currentStep == Tut1Steps::End; }
  void HideMessages();
};
