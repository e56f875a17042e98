#pragma once
#include "platform/core/Component.h"

class Animator;

// The loading screen shown at start-up and behind every scene change: a sword that glows and glints
// when a load is done, and the loading bar that follows a scene load's progress.
class LoadingScreen : public Component {
 public:
  static inline LoadingScreen* Instance = nullptr;

  Ref<Animator> animGlow;
  Ref<Animator> animGlare;
  Ref<GameObject> LoadingBar;
  Ref<GameObject> LoadingBarFill;  // carries the bar's filled Image
  bool active = false;
  // True for one second after the glow has played to its end: transitions wait for it.
  bool swordGlowFinished = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SwordGlow();
  void SwordGlowFinished();

 private:
  Routine SwordGlowFinishedCRTN();
};
