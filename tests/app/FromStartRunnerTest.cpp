/*
 * Starts the built game through the shell as a child process and judges it from outside: by its
 * exit status, its stderr text and the JSON state it writes. Tests that need a returning player
 * call WriteProfile before Game, because the two meet only through the save in the data folder.
 * Gestures reach the game as a file of timed lines. Runs within one test share that folder, so a
 * later run starts on whatever save it then holds.
 */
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
#include "support/FileText.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The real game binary started where a player starts, on a profile written by the test.
class FromStartRunnerTest : public ::testing::Test {
 protected:
  // A status of -1 means the command did not exit normally; `state` stays null when the run wrote
  // no state file.
  struct Run {
    int status = -1;
    std::string errors;
    json state;
  };

  // A returning player who has won `won` levels with all their stars.
  void WriteProfile(int won, bool sound = true, bool music = true) {
    // LocalSave::Write has to land in the folder the game is later given as --data-dir; the path
    // is cleared again after the write.
    DataFolder::SetPath(data());
    Profile p = XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY);
    p.Tut1Finished = p.Tut2Finished = p.Tut3Finished = p.MenuTutFinished = true;
    p.FirstLoad = false;
    p.LevelReached = won;
    // Each list gets its own vector with one entry per level won: 3 gives levels 1 to 3 three
    // stars each, 0 gives empty lists.
    for (Profile::StarList* stars : {&p.Star1InLevels, &p.Star2InLevels, &p.Star3InLevels})
      *stars = std::make_shared<std::vector<bool>>(static_cast<std::size_t>(won), true);
    p.SettingsInfo.Sound = sound;
    p.SettingsInfo.Music = music;
    ASSERT_TRUE(LocalSave::Write(p));
    DataFolder::SetPath({});
  }

  Run Game(const std::string& args, const std::string& gestures = "") {
    const fs::path state = temp.path() / "state.json";
    const fs::path errors = temp.path() / "errors.txt";
    const fs::path input = temp.path() / "gestures.txt";
    // Runs in one test reuse this path, and a leftover file would pass for the result of a run
    // that wrote none.
    fs::remove(state);
    // The unnamed stream closes at the end of the statement, so the gestures are written out
    // before the game starts.
    std::ofstream(input, std::ios::binary) << gestures;
    // The quotes keep paths with spaces whole, while `args` goes in bare so that the shell splits
    // it into options.
    const std::string command = "'" TOWERHOLD_EXE "' --data-dir '" + data().string() + "' " + args +
                                (gestures.empty() ? "" : " --input '" + input.string() + "'") + " --state-out '" +
                                state.string() + "' >/dev/null 2>'" + errors.string() + "'";
    const int raw = std::system(command.c_str());
    Run run;
    // std::system returns a wait status, which holds an exit code only after a normal exit.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = FileText(errors);
    if (fs::exists(state)) run.state = json::parse(std::ifstream(state, std::ios::binary));
    return run;
  }

  // The result refers into `state`, which must outlive it. An unknown level gives a null value,
  // and reading a key of that throws, which fails the test.
  static const json& Level(const json& state, int levelNo) {
    for (const json& level : state["menu"]["levels"])
      if (level["levelNo"] == levelNo) return level;
    static const json none;
    return none;
  }

  fs::path data() const { return temp.path() / "data"; }
  TempFolder temp;
};

TEST_F(FromStartRunnerTest, TheMapShowsTheLevelsWonAndTheCurrentOneWhosePressStartsIt) {
  WriteProfile(3);
  const Run map = Game("--headless --from-start --seconds 5", "1 click play\n3 click map\n");
  ASSERT_EQ(map.status, 0) << map.errors;
  const json& state = map.state;
  EXPECT_EQ(state["scene"], "menu");
  EXPECT_EQ(state["menu"]["openPanel"], 2);
  EXPECT_EQ(state["menu"]["transitioning"], false);
  EXPECT_EQ(state["menu"]["uiOpen"], false);
  for (int level : {1, 2, 3}) {
    EXPECT_EQ(Level(state, level)["state"], "done") << level;
    EXPECT_EQ(Level(state, level)["stars"], 3) << level;
  }
  EXPECT_EQ(Level(state, 4)["state"], "current");
  EXPECT_EQ(Level(state, 5)["state"], "locked");
  EXPECT_EQ(Level(state, 4)["kind"], "regular");

  const Run battle = Game("--headless --from-start --seconds 12", "1 click play\n3 click map\n4 click level4\n");
  ASSERT_EQ(battle.status, 0) << battle.errors;
  EXPECT_EQ(battle.state["scene"], "battle");
  EXPECT_EQ(battle.state["towers"].size(), 6u) << "level 4 has six towers";
  bool clicked = false;
  for (const json& e : battle.state["analytics"]) clicked = clicked || e == "lv_4_click";
  EXPECT_TRUE(clicked);
}

// The computer plays the player's side (seed 2 wins level 4 at about a minute); "menu" is pressed
// every 0.2 s from before the end, so only the first press after the end window's reveal counts.
TEST_F(FromStartRunnerTest, AWonBattleReturnsThroughTheEndWindowToTheMapWithTheNextLevelCurrent) {
  WriteProfile(3);
  std::string gestures = "1 click play\n3 click map\n4 click level4\n";
  // Whole tenths keep the steps exact: 600 to 800 by 2 makes 101 presses, from 60.0 s to 80.0 s.
  for (int tenth = 600; tenth <= 800; tenth += 2) gestures += std::to_string(tenth / 10.0) + " click menu\n";
  const Run run = Game("--headless --from-start --ai both --seed 2 --seconds 90", gestures);
  ASSERT_EQ(run.status, 0) << run.errors;
  // The profile began at 3, so 4 shows the win was recorded; without a win the checks below would
  // mean nothing.
  ASSERT_EQ(run.state["profile"]["levelReached"], 4) << "the computer no longer wins level 4 with seed 2: pick another seed";
  EXPECT_EQ(run.state["scene"], "menu");
  EXPECT_EQ(run.state["menu"]["openPanel"], 2);
  EXPECT_EQ(run.state["menu"]["windows"], json::array());
  EXPECT_EQ(Level(run.state, 4)["state"], "done");
  EXPECT_EQ(Level(run.state, 4)["stars"], 3);
  EXPECT_EQ(Level(run.state, 5)["state"], "current");
  // Presses while the window was still revealing itself found no button.
  EXPECT_NE(run.errors.find("cannot click: the button 'menu' is not shown now"), std::string::npos);
  bool revealed = false;
  for (const json& line : run.state["log"]) revealed = revealed || line == "Level 4: victory, +150 coins";
  EXPECT_TRUE(revealed);
}

TEST_F(FromStartRunnerTest, SoundSwitchedOffStaysOffHoweverTheGameStarts) {
  struct Case {
    const char* name;
    std::string args, gestures;
  };
  const std::vector<Case> cases = {
      {"from the start screen", "--headless --from-start --seconds 6", "1 click play\n3 click map\n4 click castle\n"},
      {"a level from the command line", "--headless --level 0 --seconds 20", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteProfile(0, true, true);
    // The run with sound on is the control: without it, an empty list in the second run could just
    // mean that nothing ever plays.
    const Run on = Game(c.args, c.gestures);
    ASSERT_EQ(on.status, 0) << on.errors;
    EXPECT_FALSE(on.state["sounds"].empty()) << "nothing to hear even with sound on";
    WriteProfile(0, false, false);
    const Run off = Game(c.args, c.gestures);
    ASSERT_EQ(off.status, 0) << off.errors;
    EXPECT_EQ(off.state["sounds"], json::array());
  }
}

TEST_F(FromStartRunnerTest, OptionsThatCannotWorkAreRefused) {
  struct Case {
    const char* args;
    const char* message;
  };
  // The level messages stop before the number of levels, so adding levels does not break them,
  // while the tutorial count is pinned at 3. Each refusal must exit with 2 and name its reason on
  // stderr.
  const std::vector<Case> cases = {
      {"--level 99 --frames 5", "--level 99: the game has "},
      {"--headless --level 99", "--level 99: the game has "},
      {"--headless --tutorial 7", "--tutorial 7: the game has 3 tutorials"},
      {"--from-start", "--from-start runs headless"},
      {"--headless --from-start --level 2", "leave out --level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Run run = Game(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
  }
}

}  // namespace
