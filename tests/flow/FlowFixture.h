#pragma once
#include "support/HeadlessServices.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/BattleContent.h"
#include "persistence/Profile.h"
#include "platform/core/World.h"

class GameManager;
class GameObject;

// The whole game as it starts on a 1080 x 1920 phone (or another screen), headless: the real base scene over a temporary
// data folder (optionally holding a profile made by the test), the recording audio device and the
// analytics kept in memory. Frames are stepped at 1/30 s.
class FlowFixture : public ::testing::Test, protected HeadlessServices {
 protected:
  static constexpr float kStep = 1.0f / 30.0f;

  void SetUp() override;
  void TearDown() override;

  // A profile on disk before the game starts: a new player's, changed by `edit`.
  void WriteProfile(const std::function<void(Profile&)>& edit);
  // Builds the base scene, the way the game starts, on a screen of this size (its shape picks the
  // device type).
  void Boot(int width = 1080, int height = 1920);
  // Boot and run until the Play button shows.
  void StartUp(int width = 1080, int height = 1920);
  void Frames(int n);
  // Runs frames until `done` holds or `seconds` of game time have passed; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, float seconds);
  // Presses and releases the mouse over the middle of a button, a frame apart, then runs one frame.
  void Click(GameObject& button);
  // The active object named `name` among the descendants of `root`.
  static GameObject* Child(GameObject& root, const std::string& name);

  GameManager& flow() const;
  bool Logged(const std::string& line) const;
  int LogCount(const std::string& line) const;
  std::vector<std::string> Events() const { return analytics.loggedEvents(); }
  // Whether `later` comes after `earlier` in the log (both present).
  bool LoggedInOrder(const std::vector<std::string>& lines) const;

  std::unique_ptr<BattleContent> content;
  std::unique_ptr<World> world;
};
