#pragma once
#include <memory>

class Animator;
class DimmBehaviour;
class Sprite;
class SwordGlow;

// The loading screen's look, painted at start-up: a backdrop, a broadsword standing point up, the
// glow around it and the glint that runs up its blade; and the animations of the glow, the glint and
// the full-screen fader.
class LoadingScreenArt {
 public:
  static std::shared_ptr<const Sprite> Backdrop();
  static std::shared_ptr<const Sprite> Sword();
  static std::shared_ptr<const Sprite> Glow();
  static std::shared_ptr<const Sprite> Glare();

  // "Idle", and on the trigger "Play" the "Glow" clip, whose end calls SwordGlowFinished.
  static void DefineGlow(Animator& animator, SwordGlow& glow);
  // "Idle", and on the trigger "Play" the "Glare" clip.
  static void DefineGlare(Animator& animator);
  // "Clear" and "Dark", joined by "FadeOut" and "FadeIn" (triggers of the same names), whose ends call
  // FadeOutFinish and FadeInFinish.
  static void DefineFader(Animator& animator, DimmBehaviour& dimm);

  static constexpr float kGlowLength = 1.2f;
  static constexpr float kGlareLength = 0.9f;
  static constexpr float kFadeLength = 0.35f;
};
