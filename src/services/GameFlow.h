#pragma once
#include <string>

#include "helpers/ENUM_Device_Type.h"
#include "platform/core/Event.h"

// The road between screens as the layers below it see it. GameManager (flow/, above the battle and
// the menu) is the one road and registers itself as `Current` while it lives, so that a level button
// can start a level and the battle can go back to the menu without including it. The road's shared
// flags live here for the same reason; GameManager::DEVICE_TYPE and the others still name them.
class GameFlow {
 public:
  using ReturnToMenuAction = Event;

  // Defined in GameFlow.cpp rather than inline, so that every program that reads them also links
  // the reset that clears them for each new World.
  static GameFlow* Current;
  static ReturnToMenuAction returnToMenu;
  static ENUM_Device_Type DEVICE_TYPE;
  // Whether the loading screen's object is shown; the battle waits for it to go before its countdown.
  static bool loadingScreenActive;
  // True from the end of a fade-out to the end of the next fade-in.
  static bool fadedOut;
  // Set by RetryLevel so that the battle tells a retry from a reset.
  static bool retryLevel;

  // --- set with the scene ----------------------------------------------------------------------
  bool TEST_BUILD = false;
  int NumberOfLevels = 0;

  virtual ~GameFlow() = default;

  virtual void LoadGameplayAtLevel(int level) = 0;
  virtual void GoToMenu() = 0;
  virtual void Debug(const std::string& text) = 0;
};
