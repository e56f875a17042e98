#pragma once
#include "platform/core/Component.h"

// The main menu's controller. So far it holds the start of the menu tutorial, which the game flow asks
// for each time the menu is shown to a player who has not finished it.
class MenuUIController : public Component {
 public:
  static inline MenuUIController* Instance = nullptr;

  bool menuTutStarted = false;

  void Awake() override;
  void OnDestroy() override;

  // Starts the menu tutorial once; a player whose barracks is already built has nothing to learn
  // there, and the tutorial is marked finished instead.
  void StartTutorial();
};
