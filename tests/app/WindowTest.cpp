#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/TempFolder.h"
#include "platform/render/ImageFile.h"
#include "support/LoggedCommand.h"
#include "support/UnderXvfb.h"

namespace {

namespace fs = std::filesystem;

// Runs the game binary through the shell with its data folder, its output and its frames in `folder`:
// its exit status, and its last lines when that is not 0.
LoggedCommand RunGame(const TempFolder& folder, const std::string& prefix, const std::string& args) {
  return LoggedCommand::Run(prefix + "'" TOWERHOLD_EXE "' --data-dir '" + (folder.path() / "data").string() + "' " + args,
                            folder.path() / "game.log");
}

// A real frame shows the ground, the towers, the soldiers, the text and the button.
void ExpectBusyFrame(const fs::path& file) {
  const auto image = ImageFile::LoadBmp(file.string());
  ASSERT_TRUE(image) << file;
  EXPECT_EQ(image->width(), 540);
  EXPECT_EQ(image->height(), 960);
  std::set<std::uint32_t> colours;
  const auto& bytes = image->rgba();
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
    colours.insert(static_cast<std::uint32_t>(bytes[i]) << 16 | static_cast<std::uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2]);
  EXPECT_GE(colours.size(), 50u) << "the frame is blank or nearly so";
}

TEST(GameWindow, OpensUnderXvfbAndDrawsTheScene) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  const TempFolder temp;
  const fs::path shot = temp.path() / "window.bmp";
  const LoggedCommand windowed = RunGame(temp, kUnderXvfb, "--frames 90 --screenshot '" + shot.string() + "'");
  EXPECT_TRUE(windowed.ok()) << windowed.tail;
  ExpectBusyFrame(shot);
}

TEST(GameWindow, HeadlessRunCanStillSaveAFrame) {
  const TempFolder temp;
  const fs::path shot = temp.path() / "headless.bmp";
  const LoggedCommand headless = RunGame(temp, "", "--headless --frames 30 --screenshot '" + shot.string() + "'");
  EXPECT_TRUE(headless.ok()) << headless.tail;
  ExpectBusyFrame(shot);
}

TEST(GameWindow, UnknownOptionsExitWithStatusTwo) {
  const TempFolder temp;
  EXPECT_EQ(RunGame(temp, "", "--no-such-option").status, 2);
  EXPECT_EQ(RunGame(temp, "", "--frames").status, 2);
  EXPECT_EQ(RunGame(temp, "", "--headless --help").status, 0);
}

}  // namespace
