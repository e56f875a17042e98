/*
 * Plays battles through the game's command line and checks the state file, exit status and error
 * text they leave. Each test writes its gesture or level files with File, hands the paths to Play
 * and reads the returned Run. Play uses the same data folder for every call within a test, so the
 * profile carries over unless the test removes it. The battle tests then look up towers, log
 * lines, sounds or analytics events in the JSON state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "platform/TempFolder.h"
#include "support/FileText.h"
#include "support/GestureLines.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Battles played by the real game binary, headless, from gesture files on the shipped levels.
// Level 1 (0-based 0) on a phone: tower 0 the player's at (0, -3.22), tower 1 neutral at (0, 0), tower 2
// the enemy's at (0, 3.22).
class BattleRunnerTest : public ::testing::Test {
 protected:
  // status stays -1 when the command did not exit normally, and state stays null when no state
  // file was written.
  struct Run {
    int status = -1;
    std::string errors;
    json state;
  };

  Run Play(const std::string& args) {
    const fs::path state = temp.path() / "state.json";
    const fs::path errors = temp.path() / "errors.txt";
    // A state left by an earlier call in the same test would otherwise be taken for this run's
    // result.
    fs::remove(state);
    const std::string command = "'" TOWERHOLD_EXE "' --headless --data-dir '" + (temp.path() / "data").string() + "' " +
                                args + " --state-out '" + state.string() + "' >/dev/null 2>'" + errors.string() + "'";
    const int raw = std::system(command.c_str());
    Run run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = FileText(errors);
    if (fs::exists(state)) run.state = json::parse(FileText(state));
    return run;
  }

  std::string File(const std::string& name, const std::string& text) {
    const fs::path path = temp.path() / name;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the game opens it; binary mode keeps line ends as written.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  static std::string Drag(double t, int from, int to) { return DragLines(t, from, to); }

  // The pointer leads into state and is valid only while that object lives; null means no tower
  // has the id.
  static const json* TowerWithId(const json& state, int id) {
    for (const json& t : state["towers"])
      if (t["id"] == id) return &t;
    return nullptr;
  }

  static bool Contains(const json& list, const std::string& item) {
    for (const json& entry : list)
      if (entry == item) return true;
    return false;
  }

  // GoogleTest builds a new fixture for each test, so no profile passes from one test to another.
  TempFolder temp;
};

TEST_F(BattleRunnerTest, ADragCapturesTheNeutralTower) {
  const Run run = Play("--level 0 --seed 3 --seconds 12 --input '" + File("g.txt", Drag(0.5, 0, 1)) + "'");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.state["result"], "none");
  // Capture replaces the tower instead of changing it: id 1 disappears and, with 0 to 2 taken, the
  // new one gets 3.
  EXPECT_EQ(TowerWithId(run.state, 1), nullptr) << "the neutral tower is still there";
  const json* captured = TowerWithId(run.state, 3);  // the replacement draws the next id
  ASSERT_NE(captured, nullptr) << run.state["towers"].dump();
  EXPECT_EQ((*captured)["tag"], "Friendly tower");
  EXPECT_DOUBLE_EQ((*captured)["x"].get<double>(), 0.0);
  EXPECT_DOUBLE_EQ((*captured)["y"].get<double>(), 0.0);
  EXPECT_TRUE(Contains(run.state["log"], "Added tower pair: 0, 1"));
  EXPECT_TRUE(Contains(run.state["sounds"], "tower capture"));
  EXPECT_DOUBLE_EQ(run.state["time"].get<double>(), 12.0);
}

TEST_F(BattleRunnerTest, CapturingEveryEnemyTowerWinsTheLevelWithItsRewards) {
  // Take the neutral tower, then send both towers at the enemy every few seconds.
  std::string gestures = "# level 1, won\n" + Drag(0.5, 0, 1);
  // t takes 8, 16 and so on to 88, eleven rounds; in the first, tower 0 sends at 8.0 and tower 3,
  // the captured one, at 8.5.
  for (double t = 8.0; t < 90.0; t += 8.0) gestures += Drag(t, 0, 2) + Drag(t + 0.5, 3, 2);
  const std::string input = File("win.txt", gestures);
  // A very short run reveals the coins a new profile starts with, so the test does not fix that
  // number.
  const Run before = Play("--level 0 --seed 1 --seconds 0.1");
  ASSERT_EQ(before.status, 0) << before.errors;
  const int coinsBefore = before.state["profile"]["coins"];

  for (const int seed : {1, 7, 42}) {
    SCOPED_TRACE(seed);
    // Each seed starts from a new profile; otherwise the second win would add to the coins of the
    // first and miss the expected sum.
    fs::remove_all(temp.path() / "data");
    const Run run = Play("--level 0 --seconds 120 --seed " + std::to_string(seed) + " --input '" + input + "'");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.state["result"], "win") << run.state["towers"].dump();
    EXPECT_LT(run.state["time"].get<double>(), 120.0) << "the run goes on after the end";
    for (const json& t : run.state["towers"]) EXPECT_NE(t["tag"], "Enemy tower");
    EXPECT_EQ(run.state["units"]["enemy"], 0);
    const json& profile = run.state["profile"];
    EXPECT_EQ(profile["coins"].get<int>(), coinsBefore + 150);
    EXPECT_EQ(profile["levelReached"], 1);
    // json({true}) is an array with one element, so each list must hold exactly one entry, and it
    // must be true.
    for (const char* stars : {"Star1InLevels", "Star2InLevels", "Star3InLevels"}) EXPECT_EQ(profile[stars], json({true})) << stars;
    EXPECT_TRUE(Contains(run.state["sounds"], "win"));
    EXPECT_TRUE(Contains(run.state["analytics"], "lv_1_win_imp")) << run.state["analytics"].dump();
    EXPECT_TRUE(Contains(run.state["log"], "Level 1: victory, +150 coins"));
  }
}

TEST_F(BattleRunnerTest, BrokenInputStopsWithStatusTwoAndNamesTheFileAndPlace) {
  struct Case {
    const char* name;
    std::string args;
    std::string message;
  };
  const std::string badLevel = File("bad_level.json", R"({"tag": "Standard level", "towers": [], "obstacles": [], "colour": 1})");
  const std::string brokenLevel = File("broken_level.json", "{\n  \"tag\": \"Standard level\",\n  \"towers\": [\n");
  const std::string badLine = File("bad.txt", "0.5 press tower 0\n# aim\n1.0 drag 0 0\n");
  const Case cases[] = {
      {"level that fails validation", "--level-file '" + badLevel + "'", badLevel + ": colour: unknown field"},
      {"level that is not JSON", "--level-file '" + brokenLevel + "'", brokenLevel + ": not valid JSON (line 4"},
      {"missing gesture file", "--level 0 --input '" + (temp.path() / "none.txt").string() + "'",
       (temp.path() / "none.txt").string() + ": cannot read the gesture file"},
      {"gesture file that is a folder", "--level 0 --input '" + temp.path().string() + "'",
       temp.path().string() + ": cannot read the gesture file"},
      {"malformed gesture line", "--level 0 --input '" + badLine + "'", badLine + ":3: unknown action 'drag'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Run run = Play(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_TRUE(run.state.is_null()) << "a state was written for a battle that never ran";
  }
}

TEST_F(BattleRunnerTest, ClickLinesPressTheShownButtonAndWarnOfOneThatIsNot) {
  // The HUD's pause holds the battle and opens the settings, which cover it; their Close resumes the
  // battle; a button that is not there warns.
  const std::string input =
      File("clicks.txt", "1 click pause\n1.5 click pause\n2 click nosuch\n3 click CLOSE\n4 click pause\n");
  const Run run = Play("--level 0 --seed 3 --seconds 5 --input '" + input + "'");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("Gesture line 2: cannot click: the button 'pause' is covered by"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("Gesture line 3: cannot click: there is no button 'nosuch'"), std::string::npos) << run.errors;
  std::vector<std::string> pauses;
  // Only these two entries are kept, in order. The covered click at 1.5 and the unknown button at
  // 2 add none, so the three working clicks give pause, unpause, pause after the load's own pair.
  for (const json& line : run.state["log"])
    if (line == "pause" || line == "unpause") pauses.push_back(line);
  // The level load pauses, its countdown's end unpauses; then the pause, the close and the pause.
  EXPECT_EQ(pauses, (std::vector<std::string>{"pause", "unpause", "pause", "unpause", "pause"}));
}

TEST_F(BattleRunnerTest, AReleaseOnATowerThatIsGoneStillLetsTheButtonGo) {
  // A press on open ground whose release names a tower that is not there; the drag after it must
  // start with a press of its own.
  const std::string input = File("gone.txt", "0.5 press 1.5 -1.5\n0.6 release tower 9\n" + Drag(2.0, 0, 1));
  const Run run = Play("--level 0 --seed 3 --seconds 4 --input '" + input + "'");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("Gesture line 2: no tower with id 9 now; the button is let go where the pointer is"),
            std::string::npos) << run.errors;
  // This entry comes from the drag at 2.0, which could not have started with the button still
  // down.
  EXPECT_TRUE(Contains(run.state["log"], "Added tower pair: 0, 1")) << "the button stayed held after the skipped release";
}

}  // namespace
