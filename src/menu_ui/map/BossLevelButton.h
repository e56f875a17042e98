#pragma once
#include <memory>
#include <string>
#include <vector>

#include "menu_ui/map/iLevelSelectButton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Sprite;

// A boss level's button: a flag on the left or right with the number and the stars, and a giant on
// its platform that stomps the ground at random intervals (shaking the flag) until the level is won;
// then the platform goes and the giant lies fallen.
class BossLevelButton : public Component, public iLevelSelectButton {
 public:
  static inline Event levelSelected;

  // Set with the scene.
  int levelNo = 1;
  bool flagOnLeft = true;
  float hitIntervalLowerBound = 2.0f;  // seconds between the giant's rounds of stomps
  float hitIntervalUpperBound = 5.0f;
  int noOfHits = 1;                    // stomps per round; at least 1 (the scene refuses less)
  std::vector<Ref<SkeletonAnimation>> characters;
  Ref<GameObject> PlatformContainer;
  Ref<GameObject> LevelFlagLeft, LevelFlagRight;  // child 0: the number's text, child 1: three stars
  std::shared_ptr<const Sprite> CompleteFlagLeft, CompleteFlagRight, IncompleteFlagLeft, IncompleteFlagRight;

  // Run time.
  Ref<GameObject> ActiveFlag;
  bool trollActive = false;
  RoutineHandle trollSmashRoutine{};
  bool smashHit = false;
  bool smashEnd = false;

  int LevelNo() const override { return levelNo; }
  void UpdateState() override;
  void SelectLevel() override;
  // The giants' animation events: "smash" when a foot lands, "end-smash" when the stomp is over.
  void AnimationEventHandle(const std::string& eventName);

  void Start() override;
  void OnDestroy() override;

 private:
  Routine FirstFrameCRTN();
  Routine TrollSmashCRTN();
  void PlayOnGiants(const char* animation, bool looping);

  Event::Token returnToMenu_ = 0;
  std::vector<SkeletonAnimation::Token> animationTokens_;
};
