#pragma once
#include <string>

#include "platform/core/Component.h"

// Opens the game's social pages in the system browser (bound to the menu's buttons).
class FacebookConnection : public Component {
 public:
  // Set with the scene; an empty link opens nothing.
  std::string FacebookPageLink;
  std::string InstagramPageLink;

  void FacebookLike();
  void Instagram();

 private:
  static void OpenLink(const std::string& link, const char* which);
};
