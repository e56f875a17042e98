#include "ProfileFixture.h"

namespace {

struct LocalSaveRecoveryTest : ProfileFixture {
  // Files in the data folder whose name starts with `prefix`, other than the ones named.
  std::vector<std::string> FilesAside() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("user_data.unreadable-")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Flipped(std::string bytes, std::size_t bit) {
    bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
    return bytes;
  }
};

// Each damaged file, with and without a good backup beside it: the game always starts with a usable
// profile (the backup's when there is one), and the damaged file is kept, byte for byte.
TEST_F(LocalSaveRecoveryTest, DamagedFilesAreKeptAsideAndTheBackupOrAnEmptyProfileIsUsed) {
  const std::string good = ProfileBinary::Encode(Sample());
  std::string newer = good;
  newer[4] = 7;  // a later game's format: kept aside for it, never overwritten
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"empty file", ""},
      {"cut after the header", good.substr(0, 10)},
      {"cut before the checksum", good.substr(0, good.size() - 2)},
      {"flipped bit in the coins", Flipped(good, 8 * (good.size() - 60))},
      {"flipped bit in the marker", Flipped(good, 3)},
      {"newer format version", newer},
      {"foreign: XML text", ProfileXml::Write(Sample())},
      {"foreign: a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
  };
  for (const bool withBackup : {false, true}) {
    for (const auto& c : damaged) {
      SCOPED_TRACE(std::string(c.what) + (withBackup ? ", good backup" : ", no backup"));
      std::filesystem::remove_all(temp.path());
      std::filesystem::create_directories(temp.path());
      Log::ClearLines();
      WriteFile(LocalSave::Path(), c.bytes);
      if (withBackup) WriteFile(LocalSave::BackupPath(), good);

      loader->LoadLocal();
      ASSERT_TRUE(XmlLoader::profile());
      EXPECT_TRUE(loader->FinishedLoading());
      if (withBackup) {
        EXPECT_EQ(*XmlLoader::profile(), Sample());
        EXPECT_TRUE(Logged("Restored the profile from the backup"));
      } else {
        EXPECT_EQ(XmlLoader::profile()->Email, "empty");
        EXPECT_EQ(XmlLoader::profile()->Coins, 150);
        EXPECT_TRUE(Logged("starting a new empty profile"));
      }
      EXPECT_EQ(Decoded(LocalSave::Path()), *XmlLoader::profile());  // the file is readable again
      const auto aside = FilesAside();
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(aside[0], "user_data.unreadable-20250101-090503");
      EXPECT_EQ(ReadFile(temp.path() / aside[0]), c.bytes);
      EXPECT_TRUE(Logged("is not a readable profile"));
    }
  }
}

TEST_F(LocalSaveRecoveryTest, MissingFileIsRestoredFromItsBackup) {
  WriteFile(LocalSave::BackupPath(), ProfileBinary::Encode(Sample()));
  loader->LoadLocal();
  EXPECT_EQ(*XmlLoader::profile(), Sample());
  EXPECT_FALSE(Logged("ZEK: Local data does not exist"));
  EXPECT_EQ(Decoded(LocalSave::Path()), Sample());
}

TEST_F(LocalSaveRecoveryTest, FilesSetAsideAreNeverOverwritten) {
  WriteFile(LocalSave::Path(), "first");
  loader->LoadLocal();
  WriteFile(LocalSave::Path(), "second");
  loader->LoadLocal();  // same second on the clock: the second one gets a name of its own
  ASSERT_EQ(FilesAside(), (std::vector<std::string>{"user_data.unreadable-20250101-090503",
                                                    "user_data.unreadable-20250101-090503.1"}));
  EXPECT_EQ(ReadFile(temp.path() / "user_data.unreadable-20250101-090503"), "first");
  EXPECT_EQ(ReadFile(temp.path() / "user_data.unreadable-20250101-090503.1"), "second");
}

TEST_F(LocalSaveRecoveryTest, EverySaveKeepsThePreviousFileAsBackup) {
  Profile first = Sample();
  LocalSave::Write(first);
  Profile second = first.Clone();
  second.Coins = 999;
  LocalSave::Write(second);
  EXPECT_EQ(Decoded(LocalSave::Path()), second);
  EXPECT_EQ(Decoded(LocalSave::BackupPath()), first);
  for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
}

TEST_F(LocalSaveRecoveryTest, ImpossibleValuesAreClampedWithALogLine) {
  Profile odd = Sample();
  odd.BarracsLevel = -3;
  odd.HeroTowerLevel = -1;
  odd.LevelReached = 9;  // the star lists hold levels 0 .. 2 at most
  odd.Star3InLevels = nullptr;
  LocalSave::Write(odd);
  loader->LoadLocal();
  const Profile& p = *XmlLoader::profile();
  EXPECT_EQ(p.BarracsLevel, 0);
  EXPECT_EQ(p.HeroTowerLevel, 0);
  ASSERT_TRUE(p.Star3InLevels);
  EXPECT_TRUE(p.Star3InLevels->empty());
  EXPECT_EQ(p.LevelReached, 1);
  EXPECT_EQ(p.Coins, odd.Coins);  // values that are merely unusual stay
  EXPECT_TRUE(Logged("impossible value clamped: BarracsLevel -3 -> 0"));
  EXPECT_TRUE(Logged("impossible value clamped: LevelReached 9 -> 1"));
  EXPECT_TRUE(Logged("impossible value clamped: Star3InLevels missing -> empty list"));

  Profile sound = XmlSaver::CreateEmptyProfile("empty");
  EXPECT_TRUE(sound.ClampImpossibleValues().empty());
  sound.LevelReached = 2;  // one past the single star entry is still possible
  EXPECT_TRUE(sound.ClampImpossibleValues().empty());
}

}  // namespace
