/*
 * Tests file storage in a data folder and the integer preferences kept there, against a temporary
 * folder. Each test points DataFolder at a "data" folder that does not exist yet, then builds a
 * world. Replacing the world stands for a new run of the game: preferences held in memory are
 * dropped and must come back from the file. The folder path and the log are shared by the whole
 * process, so they are set before each test and the path is put back after it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Preferences.h"

namespace {

class StorageTest : public ::testing::Test {
 protected:
  // The path is set before the world is built, so that nothing a test stores goes to the player's
  // real folder. The folder itself is not created here; the first test relies on that.
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearLines();
    DataFolder::SetPath(temp.path() / "data");
    world = std::make_unique<World>();
  }
  // The world goes first, while the path still points at the temporary folder. The empty path then
  // brings the default back.
  void TearDown() override {
    world.reset();
    DataFolder::SetPath({});
    Log::SetEcho(true);
  }
  // A new run: the in-memory preferences are dropped and read again from the file.
  void Restart() {
    // Reset first: assigning straight away would build the new world while the old one is still
    // alive.
    world.reset();
    world = std::make_unique<World>();
  }
  // Goes around Preferences to plant any text, even a damaged one. The stream is a temporary, so
  // the file is closed and complete when this returns.
  void WritePreferencesFile(const std::string& text) const {
    std::filesystem::create_directories(temp.path() / "data");
    std::ofstream(temp.path() / "data" / Preferences::kFileName) << text;
  }
  // The level counts too: the same words logged as a warning do not match.
  bool LoggedErrorContaining(const std::string& part) const {
    for (const auto& line : Log::Lines())
      if (line.level == Log::Level::Error && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  TempFolder temp;
  std::unique_ptr<World> world;
};

TEST_F(StorageTest, DataFolderIsCreatedOnFirstUse) {
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "data"));
  // Asking for the path is what creates the folder.
  EXPECT_EQ(DataFolder::Path(), temp.path() / "data");
  EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "data"));
}

TEST_F(StorageTest, DataFolderDefaultFollowsXdgThenHome) {
  // The values are copied because setenv may invalidate what getenv returned. Afterwards the old
  // pointers are only compared with null, to tell an unset variable from an empty one.
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("/xdg/data/towerhold"));
  // An empty value and a relative one both count as unset, so the path under HOME is used.
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("/home/player/.local/share/towerhold"));
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("/home/player/.local/share/towerhold"));

  DataFolder::SetPath({});
  EXPECT_EQ(DataFolder::Path(), DataFolder::DefaultPath()) << "an empty override restores the default";
  DataFolder::SetPath(temp.path() / "data");

  // A variable that was unset is removed again, not left behind as an empty string.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

TEST_F(StorageTest, FileNamesThatCouldLeaveTheFolderAreRefused) {
  struct Case {
    const char* name;
    bool accepted;
  };
  // Separators are not the only thing refused: "x.." has none and still fails, while one leading
  // dot, as in ".hidden", is fine.
  const Case cases[] = {
      {"user_data", true}, {"analytics.jsonl", true}, {".hidden", true},
      {"", false},         {".", false},              {"..", false},
      {"../x", false},     {"a/b", false},            {"/etc/passwd", false},
      {"x..", false},
  };
  for (const auto& c : cases) {
    // Cleared for each name, so that an error found below belongs to this one.
    Log::ClearLines();
    const auto path = DataFolder::File(c.name);
    EXPECT_EQ(path.has_value(), c.accepted) << "'" << c.name << "'";
    if (path) {
      EXPECT_EQ(path->parent_path(), temp.path() / "data");
    } else {
      EXPECT_TRUE(LoggedErrorContaining("Refused data file name")) << c.name;
      EXPECT_FALSE(DataFolder::Write(c.name, "x"));
    }
  }
  // Where "../x" would have landed, one level above the data folder.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "x"));
}

TEST_F(StorageTest, FilesAreWrittenReadAndDeletedByName) {
  EXPECT_FALSE(DataFolder::Exists("user_data"));
  EXPECT_FALSE(DataFolder::Read("user_data").has_value());
  // The length is given because of the zero byte in the middle; built from the bare literal, the
  // string would end at "bin".
  ASSERT_TRUE(DataFolder::Write("user_data", std::string("bin\0ary", 7)));
  EXPECT_TRUE(DataFolder::Exists("user_data"));
  EXPECT_EQ(DataFolder::Read("user_data"), std::string("bin\0ary", 7));
  // One byte shorter than the first content, so leftovers of the old file would show.
  ASSERT_TRUE(DataFolder::Write("user_data", "second"));
  EXPECT_EQ(DataFolder::Read("user_data"), "second");
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "data" / "user_data.tmp")) << "no temporary file left";
  EXPECT_TRUE(DataFolder::Delete("user_data"));
  EXPECT_FALSE(DataFolder::Exists("user_data"));
  EXPECT_TRUE(DataFolder::Delete("user_data")) << "deleting a missing file leaves it missing";
}

TEST_F(StorageTest, FailedWriteKeepsThePreviousContent) {
  // A name that fits a file, while the temporary name beside it does not: the write fails before the
  // rename.
  const auto target = temp.path() / std::string(250, 'k');
  // File names on common Linux file systems may have 255 bytes. 250 fits, but leaves only five for
  // anything added to it.
  std::ofstream(target) << "old";
  EXPECT_FALSE(AtomicFile::Write(target, "new"));
  // The old content survives because the target is only replaced by the rename, which is never
  // reached.
  EXPECT_EQ(AtomicFile::Read(target), "old");
  EXPECT_TRUE(LoggedErrorContaining("Could not write '" + target.string() + "'"));
}

TEST_F(StorageTest, PreferencesPersistAcrossRuns) {
  EXPECT_FALSE(Preferences::HasKey("saveDialogue"));
  EXPECT_EQ(Preferences::GetInt("saveDialogue"), 0);
  EXPECT_EQ(Preferences::GetInt("saveDialogue", 7), 7);
  Preferences::SetInt("saveDialogue", 1);
  // The smallest int, written as a subtraction because 2147483648 does not fit an int before the
  // minus is applied.
  Preferences::SetInt("isFirstTimeOpened", -2147483647 - 1);
  // There is no Save() before this, so the values must reach the file without one.
  Restart();
  EXPECT_TRUE(Preferences::HasKey("saveDialogue"));
  EXPECT_EQ(Preferences::GetInt("saveDialogue", 7), 1);
  EXPECT_EQ(Preferences::GetInt("isFirstTimeOpened"), -2147483647 - 1);
  Preferences::DeleteKey("saveDialogue");
  EXPECT_TRUE(Preferences::Save());
  Restart();
  EXPECT_FALSE(Preferences::HasKey("saveDialogue"));
  EXPECT_TRUE(Preferences::HasKey("isFirstTimeOpened"));
  Preferences::DeleteAll();
  Restart();
  EXPECT_FALSE(Preferences::HasKey("isFirstTimeOpened"));
}

TEST_F(StorageTest, PreferencesFollowTheDataFolder) {
  Preferences::SetInt("saveDialogue", 1);
  // The folder changes in the middle of a run, without a restart. Each folder has its own
  // preferences: "other" starts empty, and its 2 must not replace the 1 in "data".
  DataFolder::SetPath(temp.path() / "other");
  EXPECT_FALSE(Preferences::HasKey("saveDialogue"));
  Preferences::SetInt("saveDialogue", 2);
  DataFolder::SetPath(temp.path() / "data");
  EXPECT_EQ(Preferences::GetInt("saveDialogue"), 1);
}

// A second game on a folder another game holds changes its settings for its own run only.
TEST_F(StorageTest, PreferencesOfASecondGameOnTheSameFolderAreNotWritten) {
  Preferences::SetInt("saveDialogue", 1);  // this process takes the folder
  const pid_t second = ::fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    DataFolderLock::Release();  // drops only the inherited descriptor: the lock stays with the parent
    Preferences::SetInt("saveDialogue", 2);
    // Both halves matter: the child reads its own value back, yet cannot save it. The exit status
    // is the only way to tell the parent, since a failed EXPECT in the child would not count
    // there. _exit skips exit handlers and does not flush output buffers copied from the parent.
    const bool kept = Preferences::GetInt("saveDialogue") == 2 && !Preferences::Save();
    ::_exit(kept ? 0 : 1);
  }
  int status = 0;
  // Waiting makes sure the child's attempt to save is over before the file is checked.
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second game lost its own setting or saved it";
  // Without this the 1 could come from the parent's memory and say nothing about the file.
  Restart();
  EXPECT_EQ(Preferences::GetInt("saveDialogue"), 1);
}

TEST_F(StorageTest, CorruptPreferencesFileIsReportedAndReadAsEmpty) {
  // An empty file counts as damaged too. 4294967296 is 2 to the 32nd, which would wrap to 0 if it
  // were cut down to a 32-bit int instead of refused.
  const char* files[] = {
      "{\"saveDialogue\": 1",         // cut short
      "[1, 2]",                       // not an object
      "{\"saveDialogue\": \"1\"}",    // not an integer
      "{\"saveDialogue\": 1.5}",      // not an integer
      "{\"saveDialogue\": 4294967296}",  // out of range
      "",
  };
  for (const char* text : files) {
    WritePreferencesFile(text);
    Restart();
    // Cleared after the restart, and yet an error is expected: the file is read at first use, here
    // by HasKey. It also removes the errors of the previous text.
    Log::ClearLines();
    EXPECT_FALSE(Preferences::HasKey("saveDialogue")) << text;
    EXPECT_TRUE(LoggedErrorContaining("Preferences file '")) << text;
    EXPECT_TRUE(LoggedErrorContaining("is corrupt")) << text;
    // Kept aside under a name of its own, as a damaged profile is, before anything replaces it.
    EXPECT_TRUE(Preferences::FoundDamaged()) << text;
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Path())) {
      const std::string name = entry.path().filename().string();
      // rfind from position 0 asks whether the name starts with this prefix; what follows the dash
      // is left open.
      if (name.rfind(std::string(Preferences::kFileName) + ".unreadable-", 0) == 0) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The content is compared because copies from earlier rounds may lie in the same folder.
        // Once one matches, later entries cannot undo it.
        kept = kept || std::string(std::istreambuf_iterator<char>(in), {}) == text;
      }
    }
    EXPECT_TRUE(kept) << "the damaged file " << text << " was not kept";
  }
  // The store works on and replaces the broken file with a good one.
  Preferences::SetInt("saveDialogue", 1);
  // Reads the file again, so the value and the clean log come from what was written, not from
  // memory.
  Restart();
  Log::ClearLines();
  EXPECT_EQ(Preferences::GetInt("saveDialogue"), 1);
  EXPECT_FALSE(LoggedErrorContaining("corrupt"));
}

}  // namespace
