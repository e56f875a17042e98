#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/TempFolder.h"
#include "platform/render/Canvas.h"
#include "platform/render/ImageFile.h"
#include "support/LoggedCommand.h"
#include "support/UnderXvfb.h"
#include "support/WindowScript.h"

namespace {

namespace fs = std::filesystem;

// Frames a game gets, after xdotool's last command, to take the window's events in and draw what they
// did; and for the first soldiers sent to walk out of the tower onto the field (1.2 s at 30 a second).
constexpr int kEventFrames = 5;
constexpr int kWalkOutFrames = 36;

// Level 1 in a 540 x 960 window under Xvfb, its pointer driven by a gesture file; each run closes a
// set time after the battle started and leaves its last frame. The phone camera shows 95.5 pixels a
// world unit: the player's tower stands at pixel (270, 790), the neutral one at (270, 482); soldiers
// leave by the door and walk up past the tower's left side.
class BattleWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  }

  // Plays `gestures` and returns the frame `seconds` after the battle started.
  Canvas Frame(const std::string& name, const std::string& gestures, double seconds) {
    const fs::path input = temp.path() / (name + ".txt");
    std::ofstream(input) << gestures;
    const fs::path shot = temp.path() / (name + ".bmp");
    const std::string command = std::string(kUnderXvfb) + "'" TOWERHOLD_EXE "' --level 0 --seed 5 --data-dir '" +
                                (temp.path() / name).string() + "' --input '" + input.string() +
                                "' --seconds " + std::to_string(seconds) + " --screenshot '" + shot.string() + "'";
    const LoggedCommand run = LoggedCommand::Run(command, temp.path() / (name + ".log"));
    EXPECT_TRUE(run.ok()) << command << "\n" << run.tail;
    auto image = ImageFile::LoadBmp(shot.string());
    EXPECT_TRUE(image) << shot;
    return image ? std::move(*image) : Canvas(1, 1);
  }

  // Pixels of the box [x0, x1) x [y0, y1) that pass `test`.
  static int Count(const Canvas& image, int x0, int y0, int x1, int y1, const std::function<bool(Color)>& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(image.GetPixel(x, y)) ? 1 : 0;
    return n;
  }

  static bool Golden(Color c) { return c.r > 0.8f && c.g > 0.55f && c.b < 0.5f && c.r - c.b > 0.35f; }
  static bool Blue(Color c) { return c.b > c.r + 0.25f && c.b > c.g + 0.1f; }

  // Runs the game under Xvfb while xdotool plays `mouse` (xdotool commands, one a line, `$W` standing
  // for the game's window) from the moment the battle starts (the countdown is over); stops the game
  // `frames` frames after the last command and returns its last frame.
  Canvas MouseFrame(const std::string& name, const std::string& mouse, int frames) {
    const fs::path shot = temp.path() / (name + ".bmp");
    WindowScript script(temp.path(), "--level 0 --screenshot '" + shot.string() + "' --data-dir '" +
                                         (temp.path() / name).string() + "'");
    script.WaitForLine("unpause").Mouse(mouse).WaitFrames(frames);
    const LoggedCommand run = script.Run(name);
    EXPECT_TRUE(run.ok()) << run.tail;
    auto image = ImageFile::LoadBmp(shot.string());
    EXPECT_TRUE(image) << shot;
    return image ? std::move(*image) : Canvas(1, 1);
  }

  static int ArrowPixels(const Canvas& image) { return Count(image, 280, 620, 380, 760, Golden); }
  static int SoldierPixels(const Canvas& image) { return Count(image, 195, 600, 240, 860, Blue); }

  TempFolder temp;
};

TEST_F(BattleWindowTest, ADragDrawsTheArrowAndTheReleaseSendsSoldiersOut) {
  // Still pressed, the pointer off the tower to its upper right: the arrow runs from the tower there.
  const std::string held = "0.5 press tower 0\n0.6 move 0 -2.5\n0.8 move 1.0 -1.5\n";
  const std::string sent = held + "0.9 move tower 1\n1.0 release tower 1\n";
  // The three battles at once, each in its own window and data folder.
  auto idleRun = std::async(std::launch::async, [&] { return Frame("idle", "# nothing\n", 4.0); });
  auto draggingRun = std::async(std::launch::async, [&] { return Frame("dragging", held, 1.2); });
  auto sendingRun = std::async(std::launch::async, [&] { return Frame("sending", sent, 4.0); });
  const Canvas idle = idleRun.get(), dragging = draggingRun.get(), sending = sendingRun.get();
  const auto arrowBox = ArrowPixels;
  EXPECT_GT(arrowBox(dragging), 400) << "no arrow between the tower and the pointer";
  EXPECT_LT(arrowBox(idle), 50);

  // Released on the neutral tower: soldiers in blue leave by the tower's door and walk up the field
  // on its left, round the tower's footprint.
  const auto fieldBox = SoldierPixels;
  EXPECT_GT(fieldBox(sending), 30) << "no soldier on the way";
  EXPECT_LT(fieldBox(idle), 10);
  EXPECT_LT(arrowBox(sending), 50) << "the arrow stayed after the release";
}

// The same through the window's own mouse events, sent by xdotool: the game is played with a mouse.
TEST_F(BattleWindowTest, TheMouseDragsTheArrowAndTheRightButtonSendsHalf) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xdotool is not installed (scripts/install-deps installs it)";
  // Left button held off the tower up to the last frame; right button dragged onto the neutral tower and
  // let go: half the garrison walks out. The two games at once, each in its own window.
  auto heldRun = std::async(std::launch::async, [&] {
    return MouseFrame("left", "xdotool mousemove --window $W 270 790\nsleep 0.3\nxdotool mousedown 1\n"
                              "sleep 0.2\nxdotool mousemove --window $W 300 720\nsleep 0.2\n"
                              "xdotool mousemove --window $W 365 640\n", kEventFrames);
  });
  auto sentRun = std::async(std::launch::async, [&] {
    return MouseFrame("right", "xdotool mousemove --window $W 270 790\nsleep 0.3\nxdotool mousedown 3\n"
                               "sleep 0.2\nxdotool mousemove --window $W 300 650\nsleep 0.2\n"
                               "xdotool mousemove --window $W 270 482\nsleep 0.2\nxdotool mouseup 3\nsleep 0.2\n"
                               "xdotool mousemove --window $W 500 900\n", kWalkOutFrames);
  });
  const Canvas held = heldRun.get(), sent = sentRun.get();
  EXPECT_GT(ArrowPixels(held), 400) << "no arrow between the tower and the mouse";
  EXPECT_GT(SoldierPixels(sent), 30) << "no soldier on the way";
  EXPECT_LT(ArrowPixels(sent), 50) << "the arrow stayed after the release";
}

// Quick hands through the real window: xdotool sends its events without pauses between them unless
// told, so press, moves and release arrive within a frame or two of each other.
TEST_F(BattleWindowTest, AQuickMouseDragStillStreamsAndAQuickRightDragStillSendsHalf) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xdotool is not installed (scripts/install-deps installs it)";
  // Left button: from the player's tower onto the neutral one in about 100 ms; right button, as quick.
  // The two games at once, each in its own window.
  auto flickRun = std::async(std::launch::async, [&] {
    return MouseFrame("flick", "xdotool mousemove --window $W 270 790\nsleep 0.3\nxdotool mousedown 1 mousemove --window $W 290 700\n"
                               "sleep 0.05\nxdotool mousemove --window $W 270 482\nsleep 0.05\nxdotool mouseup 1\n",
                      kEventFrames);
  });
  auto rightRun = std::async(std::launch::async, [&] {
    return MouseFrame("quickright", "xdotool mousemove --window $W 270 790\nsleep 0.3\n"
                                    "xdotool mousedown 3 mousemove --window $W 290 700\nsleep 0.05\n"
                                    "xdotool mousemove --window $W 270 482\nsleep 0.05\nxdotool mouseup 3\n"
                                    "xdotool mousemove --window $W 500 900\n", kWalkOutFrames);
  });
  flickRun.get();
  const Canvas sent = rightRun.get();
  std::ifstream log(temp.path() / "flick.log");
  const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(lines.find("Added tower pair: 0, 1"), std::string::npos) << "the flick started no stream";

  // Half the garrison walks out, and no stream is paired.
  EXPECT_GT(SoldierPixels(sent), 30) << "no soldier on the way";
  std::ifstream rightLog(temp.path() / "quickright.log");
  const std::string rightLines((std::istreambuf_iterator<char>(rightLog)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rightLines.find("Added tower pair"), std::string::npos) << "the right button sent everything";
}

// A replay in the window is the battle the headless runner plays: the same gestures and seed give the
// same final state, field for field, whatever the window's frames cost. Switched to double speed for
// part of the battle, the window shows every second frame of the same battle, so it ends the same too.
struct ReplayCase {
  const char* name;
  bool doubleSpeed;  // from the start, back to normal at 6.5 s
};

class WindowReplayTest : public BattleWindowTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(WindowReplayTest, TheWindowReplaysExactlyTheHeadlessBattle) {
  const std::string battle = "0.5 press tower 0\n0.6 move 1.5 0\n0.7 move tower 1\n0.8 release tower 1\n"
                             "6.0 press tower 1\n6.1 move 0 2\n6.2 move tower 2\n6.3 release tower 2\n"
                             "7.0 press tower 0\n7.5 release tower 0\n";
  const std::string gestures =
      GetParam().doubleSpeed
          ? "0.2 click speed\n" + battle.substr(0, battle.find("7.0")) + "6.5 click speed\n" + battle.substr(battle.find("7.0"))
          : battle;
  const fs::path input = temp.path() / "replay.txt";
  std::ofstream(input) << gestures;
  const std::string common = "'" TOWERHOLD_EXE "' --level 0 --seed 7 --seconds 9 --input '" + input.string() + "'";
  auto state = [&](const std::string& name, const std::string& prefix, const std::string& mode) {
    const fs::path out = temp.path() / (name + ".json");
    const std::string command = prefix + common + mode + " --data-dir '" + (temp.path() / name).string() +
                                "' --state-out '" + out.string() + "'";
    const LoggedCommand run = LoggedCommand::Run(command, temp.path() / (name + ".log"));
    EXPECT_TRUE(run.ok()) << command << "\n" << run.tail;
    std::ifstream in(out);
    return nlohmann::json::parse(in, nullptr, false);
  };
  const nlohmann::json headless = state("headless", "", " --headless");
  const nlohmann::json window = state("window", std::string(kUnderXvfb), "");
  ASSERT_TRUE(headless.is_object() && window.is_object());
  EXPECT_EQ(headless["result"], "none");
  EXPECT_GE(headless["towers"].size(), 3u);
  for (const auto& [field, value] : headless.items()) EXPECT_EQ(window[field], value) << "field " << field;
  EXPECT_EQ(window.size(), headless.size());
}

INSTANTIATE_TEST_SUITE_P(Speeds, WindowReplayTest,
                         ::testing::Values(ReplayCase{"NormalSpeed", false}, ReplayCase{"DoubleSpeedThenNormal", true}),
                         [](const ::testing::TestParamInfo<ReplayCase>& test) { return std::string(test.param.name); });

// The colour-blind palette, switched on in the battle's settings, recolours every element painted in a
// side's colour at once: the balance bar's halves, the towers' flags and bands with their emblems, the
// garrison rings, the soldiers and the stream's beads. Six seconds in (seed 5), the player's stream
// walks up past the tower's left side and the enemy's soldiers come down past the neutral tower.
TEST_F(BattleWindowTest, TheColourBlindPaletteRecoloursEverySideColouredElement) {
  const std::string stream = "0.5 press tower 0\n0.6 move 0 -3.6\n0.8 move tower 1\n0.9 release tower 1\n";
  const Canvas usual = Frame("usual", stream, 6.0);
  const Canvas safe = Frame("palette", stream + "1.5 click settings\n1.7 click palette\n1.9 click close\n", 6.0);
  struct Box {
    const char* element;
    int x0, y0, x1, y1;
    bool enemy;
  };
  auto red = [](Color c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; };
  auto orange = [](Color c) { return c.r > 0.6f && c.g > 0.45f && c.g < 0.8f && c.b < 0.25f; };
  auto blue = [](Color c) { return c.b > c.r + 0.25f && c.b > c.g + 0.1f; };
  // How many pixels of the box are bluish, and their mean colour.
  auto bluish = [&](const Canvas& image, const Box& b) {
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x)
        if (const Color c = image.GetPixel(x, y); blue(c)) {
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
          ++n;
        }
    return std::pair{n, n ? Color{sum.r / n, sum.g / n, sum.b / n, 1} : sum};
  };
  for (const Box& b : {Box{"balance bar, the player's half", 90, 32, 290, 50, false},
                       Box{"balance bar, the enemy's half", 310, 32, 450, 50, true},
                       Box{"enemy flag", 270, 112, 295, 128, true},
                       Box{"enemy band and emblem", 240, 135, 300, 175, true},
                       Box{"enemy garrison ring", 248, 203, 292, 247, true},
                       Box{"enemy soldiers", 210, 285, 280, 465, true},
                       Box{"player's soldiers", 205, 590, 240, 720, false},
                       Box{"stream beads", 262, 575, 278, 720, false},
                       Box{"player's flag", 268, 726, 294, 742, false},
                       Box{"player's band and emblem", 240, 750, 300, 790, false},
                       Box{"player's garrison ring", 248, 818, 292, 862, false}}) {
    if (b.enemy) {
      EXPECT_GT(Count(usual, b.x0, b.y0, b.x1, b.y1, red), 10) << b.element << " is red in the usual colours";
      EXPECT_EQ(Count(safe, b.x0, b.y0, b.x1, b.y1, red), 0) << b.element << " keeps red in the colour-blind palette";
      EXPECT_GT(Count(safe, b.x0, b.y0, b.x1, b.y1, orange), 10) << b.element << " is not orange in the colour-blind palette";
    } else {
      const auto [before, was] = bluish(usual, b);
      const auto [after, is] = bluish(safe, b);
      EXPECT_GT(before, 10) << b.element << " is blue in the usual colours";
      EXPECT_GT(after, 10) << b.element << " is blue in the colour-blind palette too";
      const float moved = std::hypot(is.r - was.r, is.g - was.g, is.b - was.b);
      EXPECT_GT(moved, 0.1f) << b.element << " keeps the usual blue";
    }
  }
}

}  // namespace

