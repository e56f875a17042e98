#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Button;
class Image;

// Lays out the settings window: the music and sound switches show their state (white and clear while
// on, grey under a blocker while off), and the window shows the menu's buttons or, in battle, the
// battle's home, reset and skip buttons.
class SettingsController : public Component {
 public:
  static constexpr Color kOnColor = Color::White();
  static constexpr Color kOffColor{0.5f, 0.5f, 0.5f, 1.0f};

  // Set with the scene.
  Ref<Image> MusicBtn, SoundBtn;
  Ref<GameObject> MusicBlocker, SoundBlocker;
  Ref<GameObject> MenuButtons, GameplayButtons;
  Ref<GameObject> SkipBtn;
  Ref<Button> HomeBtn;

  void SetUpButtons();
  void SetMusicButton();
  void SetSoundButton();
  void ToggleMusic();
  void ToggleSound();

  // Flip one setting of the profile, save it and apply it to the audio at once.
  static void FlipMusic();
  static void FlipSound();
};
