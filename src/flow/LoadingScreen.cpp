#include "flow/LoadingScreen.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"

namespace {
const bool kReset = StaticReset::Add([] { LoadingScreen::Instance = nullptr; });
}  // namespace

void LoadingScreen::Awake() {
  if (!ClaimInstance(Instance, *this)) return;
  gameObject().dontDestroyOnLoad = true;
}

void LoadingScreen::Start() {
  active = true;
  swordGlowFinished = false;
}

void LoadingScreen::OnEnable() { active = true; }

// Hiding the screen stops the flag's routine: clear the flag with it, so that it never stays up and
// lets a later transition skip its wait for the glow.
void LoadingScreen::OnDisable() {
  active = false;
  swordGlowFinished = false;
}

void LoadingScreen::OnDestroy() {
  ReleaseInstance(Instance, *this);
}

void LoadingScreen::SwordGlow() {
  if (animGlare) animGlare->SetTrigger("Play");
  if (animGlow) animGlow->SetTrigger("Play");
}

void LoadingScreen::SwordGlowFinished() { StartRoutine(SwordGlowFinishedCRTN()); }

Routine LoadingScreen::SwordGlowFinishedCRTN() {
  swordGlowFinished = true;
  co_await WaitForSeconds(1.0f);
  swordGlowFinished = false;
}
