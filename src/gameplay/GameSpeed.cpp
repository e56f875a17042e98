/*
 * Flips a shared frame count between 1 and 2, and reports 1 while the battle is absent, over or
 * paused.
 */
#include "gameplay/GameSpeed.h"

#include "gameplay/GameplayManager.h"

void GameSpeed::Toggle() { framesPerShownFrame = framesPerShownFrame == 1 ? 2 : 1; }

std::string GameSpeed::Label() { return std::to_string(framesPerShownFrame) + "x"; }

int GameSpeed::FramesNow() {
  if (!GameplayManager::Instance || GameplayManager::gameOver || GameplayManager::Instance->paused) return 1;
  return framesPerShownFrame;
}
