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
#include "support/FileText.h"
#include "support/LoggedCommand.h"
#include "support/WindowScript.h"

namespace {

namespace fs = std::filesystem;

// The menu of a 540 x 960 window under Xvfb, played with the real mouse through xdotool, by a player
// who has won levels 1 to 3. On the map the current level's tile is centred: level 4's button stands
// at pixel (395, 567); the Map tab at (425, 912), Play at (270, 772).
class MenuWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install-deps installs them)";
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

  // Runs the game while `mouse` plays the window and returns what it logged to its analytics file.
  std::string Play(WindowScript& mouse) {
    const LoggedCommand run = mouse.Run("game");
    EXPECT_TRUE(run.ok()) << run.tail;
    return FileText(analytics());
  }

  // Moves there, then presses and lets go a moment later, as a hand would.
  static std::string Click(int x, int y) {
    return "xdotool mousemove --window $W " + std::to_string(x) + " " + std::to_string(y) +
           "\nsleep 0.2\nxdotool mousedown 1\nsleep 0.1\nxdotool mouseup 1\n";
  }

  fs::path data() const { return temp.path() / "data"; }
  fs::path analytics() const { return data() / "analytics.jsonl"; }
  TempFolder temp;
};

TEST_F(MenuWindowTest, TheMouseOpensTheMapScrollsItAndStartsALevel) {
  // Play once the start screen is set up; the Map tab once the menu has faded in; a drag of 150 px down
  // the map once it has slid in, held still before letting go so that it does not glide; then level 4's
  // button where the drag has taken it (some 120 px lower: the window gets fewer motion events than
  // xdotool sends), and the level's load.
  WindowScript mouse(temp.path(), "--data-dir '" + data().string() + "'");
  mouse.WaitForLine("pause: False")
      .WaitFrames(5)
      .Mouse(Click(270, 772))
      .WaitForLine("play")
      .WaitFrames(75)
      .Mouse(Click(425, 912))
      .WaitFrames(30)
      .Mouse("xdotool mousemove --window $W 200 300\nsleep 0.2\nxdotool mousedown 1\nsleep 0.2\n"
             "xdotool mousemove --window $W 200 380\nsleep 0.2\n"
             "xdotool mousemove --window $W 200 450\nsleep 0.4\nxdotool mouseup 1\nsleep 0.3\n" +
             Click(395, 690))
      .WaitForLineIn(analytics(), "lv_4_load");
  const std::string analytics = Play(mouse);
  EXPECT_NE(analytics.find("lv_4_click"), std::string::npos) << "level 4 was not chosen:\n" << analytics;
  EXPECT_NE(analytics.find("lv_4_load"), std::string::npos) << "level 4 did not load";
}

}  // namespace
