#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

class Button;
class FacebookConnection;
class InputField;
class Text;

// The settings window's sign-in section: the player types an e-mail and signs in with the button (or
// enter). A refused e-mail shows why and changes nothing; otherwise the status line shows the signed-in
// e-mail and what the cloud connection is doing. Two more buttons open the game's social pages.
class SignInPanel : public Component {
 public:
  static constexpr int kLongestEmail = 254;  // the longest address mail systems deliver to
  static constexpr int kStatusLines = 3;     // of the cloud connection's status text

  // Set with the scene.
  Ref<InputField> emailField;
  Ref<Button> signInButton;
  Ref<Text> statusLabel;
  Ref<Button> facebookButton;
  Ref<Button> instagramButton;
  Ref<FacebookConnection> social;

  void SignIn();
  void FacebookLike();
  void Instagram();

  // Why the last sign-in was refused, or empty.
  const std::string& refusal() const { return refusal_; }
  // What the status line says now.
  std::string StatusText() const;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::string refusal_;
  Event::Token submitToken_ = 0, signInToken_ = 0, facebookToken_ = 0, instagramToken_ = 0;
};
