#pragma once

class FacebookConnection;
class GameObject;
class UIManager;

// The look of the settings window on the base scene's overlay: a dimmer that keeps presses off the
// scene below, and a panel with the close button, the sign-in section (an e-mail box, the "Sign in"
// button and the status line) and the two social page buttons. Hidden until the UI manager opens it.
class SettingsWindowView {
 public:
  static void Build(GameObject& overlay, UIManager& manager, FacebookConnection& social);
};
