#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "persistence/LocalSave.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/TempFolder.h"
#include "platform/storage/DataFolder.h"
#include "support/LoggedCommand.h"
#include "support/UnderXvfb.h"

namespace {

namespace fs = std::filesystem;

// The menu of a 540 x 960 window under Xvfb, played with the real mouse through xdotool, by a player
// who has won levels 1 to 3. On the map the current level's tile is centred: level 4's button stands
// at pixel (395, 567); the Map tab at (425, 912), Play at (270, 772).
class MenuWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "xvfb-run or xdotool is not installed (scripts/install-deps installs them)";
    DataFolder::SetPath(data());
    Profile p = XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY);
    p.Tut1Finished = p.MenuTutFinished = true;
    p.FirstLoad = false;
    p.LevelReached = 3;
    for (Profile::StarList* stars : {&p.Star1InLevels, &p.Star2InLevels, &p.Star3InLevels})
      *stars = std::make_shared<std::vector<bool>>(3, true);
    ASSERT_TRUE(LocalSave::Write(p));
    DataFolder::SetPath({});
  }

  // Runs the game while xdotool plays `mouse` ($W the game's window) and returns what it logged to
  // its analytics file.
  std::string Play(const std::string& mouse) {
    const fs::path script = temp.path() / "mouse.sh";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "'" TOWERHOLD_EXE "' --frames 3000 --data-dir '" << data().string() << "' &\n"
                          << "game=$!\n"
                          << "W=$(xdotool search --sync --onlyvisible --name Towerhold | head -n 1)\n"
                          << "sleep 2\n"
                          << mouse << "sleep 1\nkill -TERM $game\nwait $game\n";
    const LoggedCommand run = LoggedCommand::Run(std::string(kUnderXvfb) + "sh '" + script.string() + "'",
                                                 temp.path() / "game.log");
    EXPECT_TRUE(run.ok()) << run.tail;
    std::ifstream in(data() / "analytics.jsonl");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Moves there, then presses and lets go a moment later, as a hand would.
  static std::string Click(int x, int y) {
    return "xdotool mousemove --window $W " + std::to_string(x) + " " + std::to_string(y) +
           "\nsleep 0.2\nxdotool mousedown 1\nsleep 0.1\nxdotool mouseup 1\n";
  }

  fs::path data() const { return temp.path() / "data"; }
  TempFolder temp;
};

TEST_F(MenuWindowTest, TheMouseOpensTheMapScrollsItAndStartsALevel) {
  // Play; the Map tab; a drag of 150 px down the map, held still before letting go so that it does not
  // glide; then level 4's button where the drag has taken it (some 120 px lower: the window gets
  // fewer motion events than xdotool sends).
  const std::string analytics = Play(Click(270, 772) + "sleep 2.5\n" + Click(425, 912) + "sleep 1\n" +
                                     "xdotool mousemove --window $W 200 300\nsleep 0.2\nxdotool mousedown 1\nsleep 0.2\n"
                                     "xdotool mousemove --window $W 200 380\nsleep 0.2\n"
                                     "xdotool mousemove --window $W 200 450\nsleep 0.4\nxdotool mouseup 1\nsleep 0.3\n" +
                                     Click(395, 690) + "sleep 3\n");
  EXPECT_NE(analytics.find("lv_4_click"), std::string::npos) << "level 4 was not chosen:\n" << analytics;
  EXPECT_NE(analytics.find("lv_4_load"), std::string::npos) << "level 4 did not load";
}

}  // namespace
