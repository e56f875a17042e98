#pragma once
#include <string>

// The desktop's social sign-in: the player types an e-mail (the settings window's "Sign in"). Signing in
// makes it the loaded profile's e-mail, points the cloud connection at that player's object and runs the
// loader's sign-in check against it.
class SocialSignIn {
 public:
  // Empty when the sign-in check was started, otherwise why not.
  static std::string SignIn(const std::string& email);
};
