#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "persistence/LocalSave.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/core/Log.h"
#include "platform/TempFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/DateTime.h"
#include "support/HeadlessState.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The headless runner on a profile of the test's: each run is a start of the game on the same data
// folder, and the gesture lines can set the clock.
class CastleRunnerTest : public ::testing::Test {
 protected:
  void WriteProfile(const std::function<void(Profile&)>& edit) {
    DataFolder::SetPath(temp.path() / "data");
    Log::SetEcho(false);
    Profile p = XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY);
    edit(p);
    ASSERT_TRUE(LocalSave::Write(p));
    Log::SetEcho(true);
    DataFolder::SetPath({});
  }

  // A battle of level 1 (or, with `from`, the game from its start screen, on a clock that runs with the
  // game: the device clock of a player who waits as long as the run plays).
  json Play(const std::string& gestures, double seconds, const std::string& from = "--level 0") {
    const fs::path input = temp.path() / "input.txt";
    std::ofstream(input, std::ios::binary) << gestures;
    const fs::path state = temp.path() / "state.json";
    const std::string command = "'" TOWERHOLD_EXE "' --headless " + from + " --data-dir '" + (temp.path() / "data").string() +
                                "' --input '" + input.string() + "' --seconds " + std::to_string(seconds) +
                                " --state-out '" + state.string() + "' >/dev/null 2>&1";
    const HeadlessState run = HeadlessState::Run(command, state);
    EXPECT_EQ(run.status, 0) << command;
    return run.state;
  }

  static json Barracks(const json& state) {
    for (const json& b : state.at("buildings"))
      if (b.at("type") == "barracs") return b;
    return nullptr;
  }
  static bool Played(const json& state, const std::string& sound) {
    for (const json& s : state.at("sounds"))
      if (s == sound) return true;
    return false;
  }

  TempFolder temp;
};

TEST_F(CastleRunnerTest, AWaitRunsOnAcrossRestartsAndEndsAtTheFirstCheckAfterTheClockPassedIt) {
  // The barracks' upgrade from level 1 to 2, a 61-second wait, is running.
  WriteProfile([](Profile& p) {
    p.BarracsLevel = 1;
    p.UpgradingBarracs = true;
    p.TimeToUnlockBarracs = DateTime::UtcNow().AddSeconds(61);
    p.Crystals = 7;
  });
  const json first = Play("", 3);
  EXPECT_EQ(first.at("crystals"), 7);
  const json running = Barracks(first);
  EXPECT_EQ(running.at("level"), 1);
  EXPECT_EQ(running.at("upgrading"), true);
  EXPECT_GT(running.at("secondsToUnlock").get<int>(), 0);
  EXPECT_LE(running.at("secondsToUnlock").get<int>(), 61);

  // Started again, with the clock set back a day: the wait is never longer than it was.
  const json back = Barracks(Play("0 clock -86400\n", 3));
  EXPECT_EQ(back.at("upgrading"), true);
  EXPECT_LE(back.at("secondsToUnlock").get<int>(), 61);

  // And again, the clock set two minutes on: the next check completes the upgrade with its sound.
  const json forward = Play("0 clock +120\n", 3);
  const json done = Barracks(forward);
  EXPECT_EQ(done.at("upgrading"), false);
  EXPECT_EQ(done.at("level"), 2);
  EXPECT_EQ(done.at("secondsToUnlock"), 0);
  EXPECT_TRUE(Played(forward, "menu upgrade complete"));
}

TEST_F(CastleRunnerTest, ABarracksBoughtFromTheCastleLetsTheTowerUpgradeDoubleItsProduction) {
  // From the start screen: the barracks bought at 8 s, the first level, and at 30 s the friendly tower
  // held until its wheel opens, whose tower button (shown only with a barracks) buys the upgrade.
  const std::string menu = "2 click play\n7 click barracs\n8 click buy\n14 click map\n15.5 click level1\n";
  const std::string upgrade = "30 press tower 0\n32 click towerbutton\n32.5 release tower 0\n";
  const auto start = [this] {
    WriteProfile([](Profile& p) {
      p.Tut1Finished = p.Tut2Finished = p.Tut3Finished = p.MenuTutFinished = true;
      p.Coins = 300;
    });
  };
  const std::string fromStart = "--from-start --seed 638000000000000000";
  const auto garrison = [](const json& state) { return state.at("towers").at(0).at("unitCount").get<int>(); };

  start();
  const json bought = Play(menu, 13, fromStart);
  EXPECT_EQ(Barracks(bought).at("level"), 1) << "the 4-second wait is over by 13 s";
  EXPECT_TRUE(Played(bought, "menu upgrade complete"));
  EXPECT_EQ(bought.at("profile").at("coins"), 0);

  // The same battle with and without the tower upgrade, from 36 s (past the enemy's first attack) to 40 s.
  int gain[2] = {};
  for (const bool upgraded : {false, true}) {
    SCOPED_TRACE(upgraded ? "upgraded" : "not upgraded");
    const std::string script = menu + (upgraded ? upgrade : "");
    start();
    const json early = Play(script, 36, fromStart);
    start();
    const json late = Play(script, 40, fromStart);
    EXPECT_EQ(late.at("scene"), "battle");
    EXPECT_EQ(late.at("towers").at(0).at("towerLevel"), upgraded ? 1 : 0);
    EXPECT_EQ(Played(late, "tower upgrade"), upgraded);
    gain[upgraded ? 1 : 0] = garrison(late) - garrison(early);
  }
  EXPECT_GE(gain[0], 3);
  EXPECT_GE(gain[1], 2 * gain[0]) << "a soldier every 0.6 s instead of every 1.2 s";
}

}  // namespace
