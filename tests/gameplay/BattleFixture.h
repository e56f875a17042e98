#pragma once
#include "support/HeadlessServices.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/BattleContent.h"
#include "content/BattleTemplates.h"
#include "content/LevelFile.h"
#include "platform/core/World.h"

class AudioManager;
class GameplayManager;
class GameResources;
class Tower;
class Unit;
class XmlLoader;
class XmlSaver;

// A battle as the game runs it, headless: the base scene's managers (loader and saver over a profile
// made in code and a temporary data folder, the recording audio device, analytics kept in memory, the
// game resources set up), a main camera framing the phone grid on a 1080 x 1920 screen, the battle
// content and the "Gameplay" scene. Frames are stepped at 1/30 s.
class BattleFixture : public ::testing::Test, protected HeadlessServices {
 protected:
  static constexpr float kStep = 1.0f / 30.0f;
  static constexpr const char* kTestLevel = "Test level";
  static constexpr std::int64_t kClockTicks = 638'000'000'000'000'000;  // a morning in 2022

  void SetUp() override;
  void TearDown() override;

  void Frames(int n);
  // Whole frames covering at least `seconds` of game time.
  void Seconds(float seconds);

  // Puts a level made in code in the place of level 0 and runs its load up to the unpaused battle.
  void PlayLevel(const LevelFile& level);
  // A shipped level, by 0-based number, up to the unpaused battle.
  void PlayShippedLevel(int levelNo);
  // Runs frames until the battle is unpaused after its countdown (fails after a minute of battle).
  void RunUntilUnpaused();
  // Runs frames until `done` holds or `seconds` have passed; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, float seconds);

  // A tower entry for a level made in code.
  static LevelFile::TowerEntry TowerEntry(LevelFile::Side side, float x, float y, int unitCount);
  static LevelFile Level(std::vector<LevelFile::TowerEntry> towers);

  GameplayManager& gm() const;
  GameObject& Level() const;
  // The tower that is the level's `index`-th child.
  Tower& TowerAt(int index) const;
  // Living units (not destroyed, not pending destruction) in the unit container.
  std::vector<Unit*> Units() const;
  // A unit from a template, placed at a world position, with a path of world positions.
  Unit& SpawnUnit(bool friendly, Vec3 at, std::vector<Vec3> path, int homeTower = -1);

  // Every unit seen in the unit container so far (after a frame), with the game time of the frame
  // it was first seen at.
  struct SeenUnit {
    Ref<Unit> unit;
    int homeTower = 0;
    double time = 0.0;
    std::shared_ptr<Life> life;  // keeps the identity of a unit that is gone
  };
  std::vector<SeenUnit> SentBy(int towerId) const;

  // One-shot sounds whose clip is `name` or one of its variants ("grunt 3" for "grunt").
  int Played(const std::string& name) const;
  std::vector<std::string> AnalyticsEvents() const { return analytics.loggedEvents(); }
  bool Logged(const std::string& line) const;
  bool LoggedStartingWith(const std::string& start) const;

  void Observe();

  std::vector<SeenUnit> seen_;
  std::unique_ptr<BattleContent> content;
  std::unique_ptr<World> world;
  XmlLoader* loader = nullptr;
  XmlSaver* saver = nullptr;
  AudioManager* audio = nullptr;
  GameResources* resources = nullptr;
};
