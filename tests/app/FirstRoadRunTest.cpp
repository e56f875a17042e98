#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/HeadlessState.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A new player's whole first road, played by the game binary headless from the start screen on an
// empty data folder, with the gesture file tests/app/data/first-road.txt: tutorial 1, the menu and its
// tutorial with the barracks upgrade, level 1 chosen (which brings tutorials 2 and 3 first), level 1 won.
class FirstRoadRunTest : public ::testing::Test {
 protected:
  json Play(const fs::path& input, double seconds) {
    const fs::path state = temp.path() / "state.json";
    const std::string command = "'" TOWERHOLD_EXE "' --headless --from-start --seed 638000000000000000 --data-dir '" +
                                (temp.path() / "data").string() + "' --seconds " + std::to_string(seconds) +
                                " --input '" + input.string() + "' --state-out '" + state.string() +
                                "' >/dev/null 2>/dev/null";
    const HeadlessState run = HeadlessState::Run(command, state);
    EXPECT_EQ(run.status, 0) << command;
    return run.state;
  }

  TempFolder temp;
};

TEST_F(FirstRoadRunTest, ANewPlayerGoesFromPlayThroughEveryTutorialToLevelOneWon) {
  const json end = Play(fs::path(TOWERHOLD_SOURCE_DIR) / "tests/app/data/first-road.txt", 230);
  EXPECT_EQ(end["scene"], "battle");
  EXPECT_EQ(end["result"], "win");
  const json& profile = end["profile"];
  for (const char* flag : {"Tut1Finished", "Tut2Finished", "Tut3Finished", "MenuTutFinished"})
    EXPECT_EQ(profile[flag], true) << flag;
  EXPECT_EQ(profile["levelReached"], 1);
  const auto barracks = std::find_if(end["buildings"].begin(), end["buildings"].end(),
                                     [](const json& b) { return b["type"] == "barracs"; });
  ASSERT_NE(barracks, end["buildings"].end());
  EXPECT_EQ((*barracks)["level"], 1);

  const json& tutorial = end["menuTutorial"];
  EXPECT_EQ(tutorial["step"], "ClickLevel");
  EXPECT_EQ(tutorial["prompt"], "none");
  for (const auto& [name, on] : tutorial["buildings"].items()) EXPECT_EQ(on, true) << name;
  for (const auto& [name, on] : tutorial["tabs"].items()) EXPECT_EQ(on, true) << name;

  // The first-run funnel, numbered from 1 without a gap. Level 1's own click and load found their
  // numbers taken when it was first chosen, so the funnel stays silent for the level itself.
  std::vector<std::string> funnel;
  for (const json& e : end["analytics"]) {
    const std::string name = e;
    if (name.rfind("ftu_step_", 0) == 0) funnel.push_back(name);
  }
  const std::vector<std::string> expected = {
      "play_button_click",      "lv_tut_0_load_imp",        "lv_tut_0_start_imp",   "lv_tut_win_imp",
      "lv_tut_0_end_normal_imp", "lv_-2_home_click",        "loading_screen_start_imp", "loading_screen_end_imp",
      "menu_tut_go_to_map_click", "lv_1_click",             "lv_1_load_imp",        "lv_tut_1_load_imp",
      "lv_tut_1_start_imp",     "lv_tut_win_imp",           "lv_tut_2_load_imp",    "lv_tut_2_start_imp",
      "lv_tut_win_imp",         "lv_0_home_click",          "loading_screen_start_imp", "loading_screen_end_imp"};
  ASSERT_EQ(funnel.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(funnel[i], "ftu_step_" + std::to_string(i + 1) + "_" + expected[i]);

  const json& log = end["log"];
  const auto at = [&](const char* line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
  EXPECT_LT(at("Barracs and archer tower disabled"), at("Barracs and Archer tower enabled"));
  EXPECT_LT(at("Barracs and Archer tower enabled"), static_cast<long>(log.size()));

  // The next start: straight to the menu, no tutorial, nothing switched off.
  const fs::path again = temp.path() / "again.txt";
  std::ofstream(again, std::ios::binary) << "2 click play\n";
  const json next = Play(again, 10);
  EXPECT_EQ(next["scene"], "menu");
  EXPECT_EQ(next["menuTutorial"]["started"], false);
  for (const auto& [name, on] : next["menuTutorial"]["buildings"].items()) EXPECT_EQ(on, true) << name;
  for (const auto& [name, on] : next["menuTutorial"]["tabs"].items()) EXPECT_EQ(on, true) << name;
}

}  // namespace
