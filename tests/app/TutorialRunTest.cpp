#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/HeadlessState.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each battle tutorial played through by the game binary, headless, from a gesture file, on a new
// player's profile in a fresh data folder. On every tutorial level tower 0 is the player's, 1 the grey
// one, 2 the enemy's; the tower that replaces a captured one draws id 3.
class TutorialRunTest : public ::testing::Test {
 protected:
  json Play(int tutorial, const std::string& gestures, double seconds, const std::string& extra = "") {
    const fs::path input = temp.path() / "gestures.txt";
    std::ofstream(input, std::ios::binary) << gestures;
    const fs::path state = temp.path() / "state.json";
    const std::string command = "'" TOWERHOLD_EXE "' --headless --seed 5 --data-dir '" + (temp.path() / "data").string() +
                                "' --tutorial " + std::to_string(tutorial) + " --seconds " + std::to_string(seconds) + " " + extra +
                                " --input '" + input.string() + "' --state-out '" + state.string() + "' >/dev/null 2>/dev/null";
    const HeadlessState run = HeadlessState::Run(command, state);
    EXPECT_EQ(run.status, 0) << command;
    return run.state;
  }
  // The profile as a later start reads it back from the data folder.
  json SavedProfile() { return Play(0, "", 0.1)["profile"]; }

  // A drag from one tower to another, with the left button (all units) or the right one (half).
  static std::string Drag(double t, int from, int to, const char* suffix = "") {
    std::ostringstream s;
    s << t << " press" << suffix << " tower " << from << "\n"
      << t + 0.1 << " move" << suffix << " 0 0.5\n"
      << t + 0.2 << " move" << suffix << " tower " << to << "\n"
      << t + 0.3 << " release" << suffix << " tower " << to << "\n";
    return s.str();
  }
  // Every few seconds both of the player's towers at the enemy's, until the battle is over.
  static std::string Attack(double from) {
    std::string s;
    for (double t = from; t < from + 60.0; t += 6.0) s += Drag(t, 0, 2) + Drag(t + 1.0, 3, 2);
    return s;
  }
  // The FtuOnly and RegularOnly events of a tutorial, without the funnel numbers.
  static std::vector<std::string> Events(const json& state) {
    std::vector<std::string> events;
    for (const json& e : state["analytics"]) {
      std::string name = e;
      if (name.rfind("ftu_step_", 0) == 0) name = name.substr(name.find('_', 9) + 1);
      events.push_back(name);
    }
    return events;
  }

  TempFolder temp;
};

TEST_F(TutorialRunTest, GesturesCompleteEachTutorialInItsOrderAndWinIt) {
  struct Case {
    int tutorial;
    std::string gestures;
    const char* flag;
    std::vector<std::string> steps;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {0, Drag(0.5, 0, 1) + "10 click next\n" + Attack(11.0), "Tut1Finished",
       {"Start", "PromptDeployAll", "DeployedAll", "TowerConverted", "StopDeploying", "End"},
       {"lv_tut_0_load_imp", "lv_tut_0_start_imp", "lv_tut_0_next_stepTowerConverted_click", "lv_tut_win_imp",
        "lv_tut_0_end_normal_imp"}},
      {1, Drag(2.0, 0, 1, "-right") + "14 click next\n" + Attack(15.0), "Tut2Finished",
       {"Start", "PromptDeployHalf", "DeployedHalf", "TowerCaptured", "PromptFinish", "End"},
       {"lv_tut_1_load_imp", "lv_tut_1_start_imp", "lv_tut_win_imp"}},
      {2, "1 click next\n2 press tower 0\n2.6 release tower 0\n3.2 click tower\n" + Attack(8.0), "Tut3Finished",
       {"Start", "ExplainHard", "PromptOpenWheel", "PropmtSelectUpgrade", "UpgradeWheelClosed", "ExplainArcher", "End"},
       {"lv_tut_2_load_imp", "lv_tut_2_start_imp", "lv_tut_win_imp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tutorial " + std::to_string(c.tutorial));
    fs::remove_all(temp.path() / "data");
    const json state = Play(c.tutorial, c.gestures, 120.0);
    EXPECT_EQ(state["result"], "win") << state["towers"].dump();
    EXPECT_EQ(state["tutorial"]["number"], c.tutorial);
    EXPECT_EQ(state["tutorial"]["steps"], json(c.steps));
    EXPECT_TRUE(state["tutorial"]["panel"].is_null()) << "a panel over the end window";
    EXPECT_EQ(Events(state), c.events);
    EXPECT_EQ(SavedProfile()[c.flag], true);
  }
}

TEST_F(TutorialRunTest, LosingTheFirstTutorialStillFinishesIt) {
  // The shipped tutorial's enemy never attacks, so its script plays here on a layout whose enemy
  // does, with a garrison that overruns the player who waits.
  const fs::path layout = temp.path() / "overrun.json";
  std::ofstream(layout, std::ios::binary) << R"({"tag": "Standard level", "obstacles": [], "towers": [
    {"side": "friendly", "x": -1.4, "y": -4.2, "unitCount": 10, "towerLevel": 0, "shieldLevel": 0, "archerLevel": 0,
     "isInteractable": false, "isSelectable": false, "isDragable": false, "isTutorialTower": true},
    {"side": "neutral", "x": 1.4, "y": -0.6, "unitCount": 3, "towerLevel": 0, "shieldLevel": 0, "archerLevel": 0,
     "isInteractable": false, "isTutorialTower": true},
    {"side": "enemy", "x": -1.0, "y": 3.8, "unitCount": 60, "towerLevel": 0, "shieldLevel": 0, "archerLevel": 0,
     "canAttack": true, "isInteractable": false, "isTutorialTower": true}]})";
  const json state = Play(0, "", 200.0, "--level-file '" + layout.string() + "'");
  ASSERT_EQ(state["result"], "lose") << state["towers"].dump();
  EXPECT_EQ(state["tutorial"]["steps"], json({"Start", "PromptDeployAll", "End"}));
  const auto events = Events(state);
  EXPECT_EQ(std::count(events.begin(), events.end(), "lv_tut_0_end_normal_imp"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "lv_tut_lose_imp"), 1);
  EXPECT_TRUE(state["tutorial"]["panel"].is_null()) << "a panel over the end window";
  EXPECT_EQ(SavedProfile()["Tut1Finished"], true);
}

TEST_F(TutorialRunTest, SkippingTheFirstTutorialPaysOneHundredFiftyCoinsAndGoesToTheMenu) {
  const int coinsBefore = Play(0, "", 0.1)["profile"]["coins"];
  fs::remove_all(temp.path() / "data");
  const json state = Play(0, "1 click skip\n1.5 click skip\n", 8.0);
  EXPECT_EQ(state["scene"], "menu") << "not back at the menu";
  EXPECT_TRUE(state["tutorial"].is_null()) << "the battle is still there";
  const json profile = SavedProfile();
  EXPECT_EQ(profile["coins"].get<int>(), coinsBefore + 150);
  EXPECT_EQ(profile["Tut1Finished"], true);
  const auto events = Events(state);
  EXPECT_EQ(std::count(events.begin(), events.end(), "lv_tut_0_end_skip_click"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "lv_tut_0_skip_stepPromptDeployAll_click"), 1);
}

}  // namespace
