#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "support/FileText.h"
#include "support/LoggedCommand.h"
#include "support/UnderXvfb.h"

// What a player sees in the terminal when the machine lacks something, and where the game finds its
// data once it is installed somewhere else than the source tree.
namespace {

namespace fs = std::filesystem;

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("th_startup_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The command's exit status; everything it printed lands in `printed`.
  int Run(const std::string& command, std::string& printed) const {
    const fs::path log = dir_ / "game.log";
    const int status = LoggedCommand::Run(command, log).status;
    printed = FileText(log);
    return status;
  }

  fs::path dir_;
};

TEST_F(StartUp, WithoutADisplayTheWindowGameSaysSoInOneLineAndFails) {
  std::string printed;
  const int status = Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR= '" TOWERHOLD_EXE
                         "' --frames 3 --data-dir '" + dir_.string() + "'",
                         printed);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(printed, "no display: set DISPLAY, or run xvfb-run -a make play\n");
}

TEST_F(StartUp, TheSoundSystemsOwnComplaintsAreFoldedIntoTheGamesLine) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  std::string printed;
  // SDL's ALSA driver on a machine without a sound card, as on a server or in CI.
  const int status = Run(std::string(kUnderXvfb) + "env SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/dev/null '" TOWERHOLD_EXE
                             "' --frames 3 --data-dir '" + dir_.string() + "'",
                         printed);
  EXPECT_EQ(status, 0) << printed;
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  if (printed.find("No audio device") == std::string::npos) GTEST_SKIP() << "this machine has a sound device";
}

// An installed game: games/towerhold finds its data in share/games/towerhold beside it, before the
// source tree the program was built from. A broken level there proves which folder was read.
TEST_F(StartUp, AnInstalledGameReadsTheAssetsBesideItsExecutable) {
  const fs::path bin = dir_ / "games", share = dir_ / "share" / "games" / "towerhold";
  fs::create_directories(bin);
  fs::create_directories(share.parent_path());
  fs::copy_file(TOWERHOLD_EXE, bin / "towerhold");
  fs::copy(fs::path(TOWERHOLD_SOURCE_DIR) / "assets", share, fs::copy_options::recursive);
  std::string printed;
  ASSERT_EQ(Run("'" + (bin / "towerhold").string() + "' --check-levels", printed), 0) << printed;

  const fs::path broken = share / "levels" / "phone" / "level_01.json";
  ASSERT_TRUE(fs::exists(broken));
  std::ofstream(broken) << "{";
  EXPECT_EQ(Run("'" + (bin / "towerhold").string() + "' --check-levels", printed), 1);
  EXPECT_NE(printed.find(broken.string()), std::string::npos) << printed;
}

TEST_F(StartUp, AnAssetFolderNamedByTheOptionOrTheEnvironmentWinsAndIsNamedWhenWrong) {
  const fs::path missing = dir_ / "no-assets-here";
  for (const std::string& how : {std::string("'" TOWERHOLD_EXE "' --assets '") + missing.string() + "'",
                                 "TOWERHOLD_ASSETS='" + missing.string() + "' '" TOWERHOLD_EXE "'"}) {
    std::string printed;
    EXPECT_EQ(Run(how + " --headless --level 0 --seconds 1 --data-dir '" + dir_.string() + "'", printed), 2) << how;
    EXPECT_NE(printed.find(missing.string()), std::string::npos) << how << "\n" << printed;
  }
}

}  // namespace
