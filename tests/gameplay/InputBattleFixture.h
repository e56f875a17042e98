#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "content/BattleContent.h"
#include "content/LevelFile.h"
#include "platform/core/Math.h"
#include "platform/TempFolder.h"
#include "platform/core/World.h"

class GameplayManager;
class GameplayUIController;
class Tower;

// The real battle scene over a level made in code, headless at 1/30 s a frame, with the pointer
// driven as the window would drive it: mouse or touch positions in screen pixels, one frame per move.
// The profile managers run over a new player's profile in a temporary folder; no sound or analytics.
class InputBattleFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 30.0f;

  void SetUp() override;
  void TearDown() override;

  // A level entry; enemy towers do not attack unless asked, so the AI leaves the player's gestures alone.
  static LevelFile::TowerEntry Entry(LevelFile::Side side, float x, float y, int unitCount);
  // Loads the level as level 0 and runs up to the unpaused battle.
  void Play(std::vector<LevelFile::TowerEntry> towers);
  // Loads the level and runs only until it is set up (still paused for the countdown).
  void Load(std::vector<LevelFile::TowerEntry> towers);

  void Frames(int n);
  void Seconds(float seconds);
  bool RunUntil(const std::function<bool()>& done, float seconds);

  GameplayManager& gm() const;
  GameplayUIController& hud() const;
  Tower& TowerAt(int index) const;
  int FieldUnits(bool friendly) const;

  Vec2 ScreenOf(Vec2 worldPoint) const;
  Vec2 ScreenOf(const Tower& tower) const;
  // Left mouse button: each call sets the state and runs one frame.
  void MouseDown(Vec2 screen);
  void MouseMove(Vec2 screen);
  void MouseUp(Vec2 screen);
  // A finger by index (0 is the first), also one frame a call.
  void Finger(int index, Vec2 screen, bool down);
  // The right mouse button, with the left one up.
  void RightButton(Vec2 screen, bool down);

  TempFolder temp;
  std::unique_ptr<BattleContent> content;
  std::unique_ptr<World> world;

 private:
  bool leftDown_ = false;
  bool rightDown_ = false;
};
