#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/render/ImageFile.h"
#include "support/LoggedCommand.h"
#include "support/UnderXvfb.h"

namespace {

namespace fs = std::filesystem;

fs::path TempFile(const std::string& name, const std::string& extension = ".bmp") {
  return fs::temp_directory_path() / (name + "_" + std::to_string(getpid()) + extension);
}

// Runs the game binary through the shell: its exit status, and its last lines when that is not 0.
LoggedCommand RunGame(const std::string& prefix, const std::string& args) {
  return LoggedCommand::Run(prefix + "'" TOWERHOLD_EXE "' " + args, TempFile("game", ".log"));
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
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
  const fs::path shot = TempFile("th_window");
  const LoggedCommand windowed = RunGame(kUnderXvfb, "--frames 90 --screenshot '" + shot.string() + "'");
  EXPECT_TRUE(windowed.ok()) << windowed.tail;
  ExpectBusyFrame(shot);
  fs::remove(shot);
}

TEST(GameWindow, HeadlessRunCanStillSaveAFrame) {
  const fs::path shot = TempFile("th_headless");
  const LoggedCommand headless = RunGame("", "--headless --frames 30 --screenshot '" + shot.string() + "'");
  EXPECT_TRUE(headless.ok()) << headless.tail;
  ExpectBusyFrame(shot);
  fs::remove(shot);
}

TEST(GameWindow, UnknownOptionsExitWithStatusTwo) {
  EXPECT_EQ(RunGame("", "--no-such-option").status, 2);
  EXPECT_EQ(RunGame("", "--frames").status, 2);
  EXPECT_EQ(RunGame("", "--headless --help").status, 0);
}

}  // namespace
