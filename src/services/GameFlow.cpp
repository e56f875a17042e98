/*
 * Holds the storage and starting values of GameFlow's static members and registers one reset that
 * puts the same values back, so a new static needs a line in both places.
 */
#include "services/GameFlow.h"

#include "platform/core/StaticReset.h"

GameFlow* GameFlow::Current = nullptr;
GameFlow::ReturnToMenuAction GameFlow::returnToMenu;
ENUM_Device_Type GameFlow::DEVICE_TYPE = ENUM_Device_Type::Phone;
bool GameFlow::loadingScreenActive = false;
bool GameFlow::fadedOut = false;
bool GameFlow::retryLevel = false;

namespace {
const bool kReset = StaticReset::Add([] {
  GameFlow::Current = nullptr;
  GameFlow::returnToMenu.Clear();
  GameFlow::DEVICE_TYPE = ENUM_Device_Type::Phone;
  GameFlow::loadingScreenActive = false;
  GameFlow::fadedOut = false;
  GameFlow::retryLevel = false;
});
}  // namespace
