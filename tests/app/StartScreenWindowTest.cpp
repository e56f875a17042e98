#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <string>

#include "persistence/LocalSave.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/TempFolder.h"
#include "platform/render/ImageFile.h"
#include "platform/storage/DataFolder.h"
#include "support/LoggedCommand.h"
#include "support/UnderXvfb.h"
#include "support/WindowScript.h"

namespace {

namespace fs = std::filesystem;

// Where the start screen's and the menu's buttons are in the 540 x 960 window.
constexpr const char* kPlay = "270,772";
constexpr const char* kMapTab = "425,912";
constexpr const char* kLevel1 = "145,805";  // the map scrolled to its bottom tile

// Runs the game in a window under Xvfb, its output in `log`: its exit status, and its last lines when
// that is not 0.
LoggedCommand RunWindowed(const std::string& args, const fs::path& log) {
  return LoggedCommand::Run(std::string(kUnderXvfb) + "'" TOWERHOLD_EXE "' " + args, log);
}

// A player who has finished the first tutorial and the menu tutorial, so Play leads to the menu.
void WriteReturningPlayer(const fs::path& folder) {
  DataFolder::SetPath(folder);
  Profile profile = XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY);
  profile.Tut1Finished = profile.MenuTutFinished = true;
  profile.FirstLoad = false;
  ASSERT_TRUE(LocalSave::Write(profile));
  DataFolder::SetPath({});
}

struct Shot {
  std::optional<Canvas> image;
  std::size_t colours = 0;
};

Shot Load(const fs::path& file) {
  Shot shot;
  shot.image = ImageFile::LoadBmp(file.string());
  if (!shot.image) return shot;
  std::set<std::uint32_t> colours;
  const auto& bytes = shot.image->rgba();
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
    colours.insert(static_cast<std::uint32_t>(bytes[i]) << 16 | static_cast<std::uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2]);
  shot.colours = colours.size();
  return shot;
}

// The share of pixels that differ clearly between two frames of the same size.
double Difference(const Canvas& a, const Canvas& b) {
  if (a.rgba().size() != b.rgba().size()) return 1.0;
  std::size_t differ = 0;
  for (std::size_t i = 0; i + 3 < a.rgba().size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(static_cast<int>(a.rgba()[i + c]) - static_cast<int>(b.rgba()[i + c]));
    if (d > 60) ++differ;
  }
  return static_cast<double>(differ) / static_cast<double>(a.rgba().size() / 4);
}

TEST(StartScreenWindow, PlayLeadsFromTheLoadingScreenToTheMenuAndABattle) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  TempFolder fresh, returning, battle;
  WriteReturningPlayer(returning.path());
  WriteReturningPlayer(battle.path());
  const fs::path loadingShot = fresh.path() / "loading.bmp";
  const fs::path menuShot = returning.path() / "menu.bmp";
  const fs::path battleShot = battle.path() / "battle.bmp";

  // The three games at once, each in its own window and data folder.
  auto loadingRun = std::async(std::launch::async, [&] {
    return RunWindowed("--frames 20 --data-dir '" + fresh.path().string() + "' --screenshot '" + loadingShot.string() + "'",
                       fresh.path() / "game.log");
  });
  auto menuRun = std::async(std::launch::async, [&] {
    return RunWindowed("--frames 150 --click 30:" + std::string(kPlay) + " --data-dir '" + returning.path().string() +
                           "' --screenshot '" + menuShot.string() + "'",
                       returning.path() / "game.log");
  });
  auto battleRun = std::async(std::launch::async, [&] {
    return RunWindowed("--frames 360 --click 30:" + std::string(kPlay) + " --click 120:" + kMapTab + " --click 150:" + kLevel1 +
                           " --data-dir '" + battle.path().string() + "' --screenshot '" + battleShot.string() + "'",
                       battle.path() / "game.log");
  });
  for (auto* run : {&loadingRun, &menuRun, &battleRun}) {
    const LoggedCommand done = run->get();
    EXPECT_TRUE(done.ok()) << done.tail;
  }

  const Shot loading = Load(loadingShot), menu = Load(menuShot), fight = Load(battleShot);
  ASSERT_TRUE(loading.image && menu.image && fight.image) << "a screenshot is missing";
  for (const Shot* shot : {&loading, &menu, &fight}) {
    EXPECT_EQ(shot->image->width(), 540);
    EXPECT_EQ(shot->image->height(), 960);
    EXPECT_GE(shot->colours, 50u) << "a frame is blank or nearly so";
  }
  EXPECT_GT(Difference(*loading.image, *menu.image), 0.3) << "Play did not leave the loading screen";
  EXPECT_GT(Difference(*menu.image, *fight.image), 0.3) << "the level button did not start a battle";
  EXPECT_GT(Difference(*loading.image, *fight.image), 0.3);
}

// A click with no pause between press and release, sent to the real window: it presses Play.
TEST(StartScreenWindow, AClickWithNoHoldPressesPlay) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0 || std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install-deps installs them)";
  TempFolder returning;
  WriteReturningPlayer(returning.path());
  // Once the start screen is set up (its Play button comes with the line "pause: False"), the mouse goes
  // to Play and clicks it.
  WindowScript script(returning.path(), "--data-dir '" + returning.path().string() + "'");
  script.WaitForLine("pause: False")
      .WaitFrames(5)
      .Mouse("xdotool mousemove --window $W " + std::string(kPlay).replace(3, 1, " ") +
             "\nsleep 0.3\nxdotool mousedown 1 mouseup 1\n")
      .WaitFrames(10);
  const LoggedCommand run = script.Run("click");
  EXPECT_TRUE(run.ok()) << run.tail;
  std::ifstream in(returning.path() / "click.log");
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(lines.find("\nplay\n"), std::string::npos) << "the click did not press Play:\n" << run.tail;
}

}  // namespace
