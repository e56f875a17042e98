#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "persistence/LocalSave.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/TempFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/DateTime.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The headless runner on a profile whose barracks upgrade (level 1 to 2, a 61-second wait) is running:
// each run is a start of the game on the same data folder, and the gesture lines can set the clock.
class CastleRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::SetPath(temp.path() / "data");
    Profile p = XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY);
    p.BarracsLevel = 1;
    p.UpgradingBarracs = true;
    p.TimeToUnlockBarracs = DateTime::UtcNow().AddSeconds(61);
    p.Crystals = 7;
    ASSERT_TRUE(LocalSave::Write(p));
    DataFolder::SetPath({});
  }

  json Play(const std::string& gestures, double seconds) {
    const fs::path input = temp.path() / "input.txt";
    std::ofstream(input, std::ios::binary) << gestures;
    const fs::path state = temp.path() / "state.json";
    fs::remove(state);
    const std::string command = "'" TOWERHOLD_EXE "' --headless --level 0 --data-dir '" + (temp.path() / "data").string() +
                                "' --input '" + input.string() + "' --seconds " + std::to_string(seconds) +
                                " --state-out '" + state.string() + "' >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    std::ifstream in(state, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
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

}  // namespace
