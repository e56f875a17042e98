#pragma once
#include "tutorials/BattleTutorial.h"

class EnemyTower;

enum class Tut3Steps {
  Start = 0, ExplainHard = 1, PromptOpenWheel = 2, PropmtSelectUpgrade = 3, UpgradeWheelClosed = 4, ExplainArcher = 5,
  PromptFinish = 6, End = 7
};
const char* Tut3StepName(Tut3Steps step);

// The third battle tutorial: open the friendly tower's upgrade wheel and buy an upgrade; then the
// enemy wakes and the player plays the battle out. Once it is finished the level plays as an
// ordinary battle. Finished, and saved, when the battle ends or the player skips.
class Tut3Controller : public BattleTutorial {
 public:
  Ref<::EnemyTower> EnemyLogic;
  Ref<GameObject> TowerUpgradeButton;
  Ref<GameObject> Messages;
  Ref<GameObject> Step1;
  Ref<GameObject> Step2;
  Ref<GameObject> Step3;
  Ref<GameObject> Step5;
  Ref<GameObject> Buttons;
  Tut3Steps currentStep = Tut3Steps::Start;
  bool upgraded = false;

  void Start() override;

  void NextClicked();
  void SkipClicked();
  void DoTutorial();

  int Number() const override { return 2; }
  std::string StepName() const override { return Tut3StepName(currentStep); }

 protected:
  std::vector<Ref<GameObject>> Panels() const override { return {Step1, Step2, Step3, Step5}; }

 private:
  Routine FirstFrame();
  Routine DoTutorialCRTN();
  Routine NormalPlayCRTN();
  void SubscribeSteps();
  bool Ended() const { return currentStep == Tut3Steps::End; }
  void Finish();
  bool stepsSubscribed_ = false;
};
