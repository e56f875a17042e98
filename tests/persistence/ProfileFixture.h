/*
 * Gives the persistence tests a stopped clock, a temporary data folder and a world with one loader
 * and one saver, and undoes the global settings afterwards. The tests write a profile, drive the
 * loader or saver, let frames pass so requested saves get written, then read the bytes back and
 * decode them. Clock, log and data folder are global state, so a derived SetUp has to call this
 * one first.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "persistence/LocalSave.h"
#include "persistence/ProfileXml.h"
#include "persistence/ProfileBinary.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"

// Test failures show a profile in its XML form.
inline void PrintTo(const Profile& p, std::ostream* out) { *out << "\n" << ProfileXml::Write(p); }

// A data folder of its own, a stopped clock in a fixed zone (UTC+1), and a base scene object carrying
// the loader and the saver, as the game's base scene does.
class ProfileFixture : public ::testing::Test {
 protected:
  // Frame counts in the tests rest on this step: 59 frames are 1.97 s of game time and 60 frames
  // are 2 s.
  static constexpr float kStep = 1.0f / 30.0f;

  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearLines();
    // Folder and time are set before the components exist, so whatever those do when added already
    // sees the test's values.
    DataFolder::SetPath(temp.path());
    Clock::SetUtcOffset(TimeSpan(1, 0, 0));
    SetLocalNow(DateTime(2025, 1, 1, 9, 5, 3));
    world = std::make_unique<World>();
    GameObject& managers = world->CreateObject("Managers");
    loader = &managers.AddComponent<XmlLoader>();
    saver = &managers.AddComponent<XmlSaver>();
  }
  void TearDown() override {
    // The world goes first, while the data folder still points into temp. The loader and saver
    // pointers dangle from here on.
    world.reset();
    Clock::FollowSystem();
    Clock::SetUtcOffset(std::nullopt);
    DataFolder::SetPath({});
    Log::SetEcho(true);
  }

  static void SetLocalNow(const DateTime& local) { Clock::SetTicks(local.Ticks()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kStep);
  }

  // A profile that differs from the empty one in every member.
  static Profile Sample() {
    Profile p;
    p.Tut1Finished = p.Tut3Finished = true;
    p.SettingsInfo = {.Sound = true, .SoundLevel = 0.25f, .Music = false, .MusicLevel = 0.7f};
    p.Star1InLevels = std::make_shared<std::vector<bool>>(std::vector<bool>{true, true, false});
    p.Star2InLevels = std::make_shared<std::vector<bool>>(std::vector<bool>{true, false, false});
    // A present list with no entries, which is not the same as the null pointer of a profile that
    // has no such element.
    p.Star3InLevels = std::make_shared<std::vector<bool>>();
    p.LevelReached = 1;  // at most one past the shortest star list
    p.GoldMineLevel = 1;
    p.BarracsLevel = 2;
    p.ArcherTowerLevel = 1;
    p.MageTowerLevel = 1;
    // The odd ticks and the Local kind show whether a round trip keeps more than the calendar
    // fields.
    p.TimeToUnlockBarracs = DateTime(DateTime(2025, 1, 2, 10, 0, 0).Ticks() + 1234567, DateTimeKind::Local);
    p.TimeToUnlockArcherTower = DateTime(DateTime::kMaxTicks);
    p.UpgradingBarracs = p.UpgradingHeroTower = true;
    p.Coins = 7;
    // The largest 32-bit int, so one more would overflow.
    p.Crystals = 2147483647;
    p.SpentStars = 3;
    // The characters &, < and > have to be escaped in XML and come back unchanged.
    p.Email = "ana&bo<b>@example.org";
    p.TermsAccepted = true;
    p.LastPlayed = "02.1.2025. 10.00.00";
    return p;
  }

  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Binary mode keeps the bytes exact for comparisons. A file that cannot be opened reads as an
  // empty string.
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A failed decode marks the test as failed but still returns a default profile, because ASSERT
  // cannot be used in a function that returns a value.
  static Profile Decoded(const std::filesystem::path& path) {
    auto result = ProfileBinary::Decode(ReadFile(path));
    EXPECT_TRUE(result.profile) << path << ": " << result.error;
    return result.profile ? *result.profile : Profile();
  }
  static bool Logged(const std::string& part) {
    for (const auto& line : Log::Lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }

  TempFolder temp;
  std::unique_ptr<World> world;
  XmlLoader* loader = nullptr;
  XmlSaver* saver = nullptr;
};
