#pragma once

class FacebookConnection;
class GameObject;
class UIManager;

// The look of the settings window on the base scene's overlay: a dimmer that keeps presses off the
// scene below, and a panel with the close button, the music and sound switches with their volume
// sliders, and either the battle's buttons (home, restart, skip) or the menu's (the sign-in section
// with its e-mail box, "Sign in" button and status line, and the two social page buttons). Hidden
// until the UI manager opens it.
class SettingsWindowView {
 public:
  static void Build(GameObject& overlay, UIManager& manager, FacebookConnection& social);
};
