/*
 * Spoils one profile field at a time, sends the profile through the local file and through the
 * cloud text, and checks that both readings mend it to the same value and log the change. The
 * mended profile must then pass the clamping again with nothing to report. A separate test covers
 * oversized profiles, which are refused outright rather than mended.
 */
#include <cmath>
#include <functional>

#include "ProfileFixture.h"

namespace {

// Every door a profile comes in by (the local file, the cloud copy) reads each field within the range
// the game can use, or refuses a file no game could have written, with a log line either way.
struct ProfileBoundsTest : ProfileFixture {
  void SetUp() override {
    ProfileFixture::SetUp();
    // The level count caps the star lists and LevelReached in the cases below.
    Profile::LevelCount = 12;
  }
  void TearDown() override {
    // The count is static and outlives the test, so it is put back before other tests run.
    Profile::LevelCount = 0;
    ProfileFixture::TearDown();
  }
  static Profile ThroughTheLocalFile(const Profile& p) {
    EXPECT_TRUE(LocalSave::Write(p));
    auto read = LocalSave::Read().profile;
    // A refused file yields a blank profile, which lets the caller carry on to its own checks.
    return read ? *read : Profile();
  }
  Profile ThroughTheCloud(const Profile& p) const {
    EXPECT_TRUE(loader->LoadServer(ProfileXml::Write(p)));
    return XmlLoader::cloudProfile ? *XmlLoader::cloudProfile : Profile();
  }
};

TEST_F(ProfileBoundsTest, EveryFieldIsReadWithinItsRange) {
  // `odd` spoils a field, `mended` judges what was read back, and `logged` is a part of the
  // expected log line.
  struct Case {
    const char* name;
    std::function<void(Profile&)> odd;
    std::function<bool(const Profile&)> mended;
    const char* logged;
  } cases[] = {
      {"negative coins", [](Profile& p) { p.Coins = -40; }, [](const Profile& p) { return p.Coins == 0; },
       "Coins -40 -> 0"},
      {"negative crystals", [](Profile& p) { p.Crystals = -1; }, [](const Profile& p) { return p.Crystals == 0; },
       "Crystals -1 -> 0"},
      {"negative spent stars", [](Profile& p) { p.SpentStars = -9; }, [](const Profile& p) { return p.SpentStars == 0; },
       "SpentStars -9 -> 0"},
      {"sound level not a number", [](Profile& p) { p.SettingsInfo.SoundLevel = NAN; },
       [](const Profile& p) { return p.SettingsInfo.SoundLevel == 1.0f; }, "SettingsInfo.SoundLevel"},
      {"music level infinite", [](Profile& p) { p.SettingsInfo.MusicLevel = INFINITY; },
       [](const Profile& p) { return p.SettingsInfo.MusicLevel == 1.0f; }, "SettingsInfo.MusicLevel"},
      {"sound level below 0", [](Profile& p) { p.SettingsInfo.SoundLevel = -0.5f; },
       [](const Profile& p) { return p.SettingsInfo.SoundLevel == 0.0f; }, "SettingsInfo.SoundLevel"},
      {"e-mail not UTF-8", [](Profile& p) { p.Email = "ana\xff@example.org"; },
       [](const Profile& p) { return p.Email == "empty"; }, "not an e-mail"},
      {"e-mail too long", [](Profile& p) { p.Email = std::string(300, 'a') + "@example.org"; },
       [](const Profile& p) { return p.Email == "empty"; }, "not an e-mail"},
      {"barracks past its table", [](Profile& p) { p.BarracsLevel = 7; },
       [](const Profile& p) { return p.BarracsLevel == 2; }, "BarracsLevel 7 -> 2"},
      {"mage tower past its table", [](Profile& p) { p.MageTowerLevel = 3; },
       [](const Profile& p) { return p.MageTowerLevel == 1; }, "MageTowerLevel 3 -> 1"},
      {"star lists longer than the levels", [](Profile& p) { p.Star1InLevels->assign(5000, true); },
       [](const Profile& p) { return p.Star1InLevels->size() == 12; }, "Star1InLevels 5000 entries -> 12"},
      {"level reached past the last level",
       [](Profile& p) {
         // LevelReached may be one past the star entries, so twelve entries alone would allow 13.
         // Filling the lists first leaves the level count of 12 as the only limit that can lower
         // it.
         for (auto* list : {&p.Star1InLevels, &p.Star2InLevels, &p.Star3InLevels}) (*list)->assign(12, true);
         p.LevelReached = 13;
       },
       [](const Profile& p) { return p.LevelReached == 12; }, "LevelReached 13 -> 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The star lists are held by pointer; a clone has its own, so assigning 5000 entries cannot
    // reach another profile's list.
    Profile odd = Sample().Clone();
    c.odd(odd);
    for (const char* door : {"local file", "cloud copy"}) {
      SCOPED_TRACE(door);
      // Cleared for each door, so a line logged by the local file cannot pass for one from the
      // cloud copy.
      Log::ClearLines();
      const Profile read = std::string(door) == "local file" ? ThroughTheLocalFile(odd) : ThroughTheCloud(odd);
      EXPECT_TRUE(c.mended(read)) << ::testing::PrintToString(read);
      EXPECT_TRUE(Logged(c.logged)) << c.logged;
      Profile again = read.Clone();
      EXPECT_EQ(again.ClampImpossibleValues(), std::vector<std::string>{}) << "mended once and for all";
    }
  }
}

// A profile no game could have written that large is refused unread, and kept aside: the backup (the
// save before) is played, and a cloud text that large is no cloud copy.
TEST_F(ProfileBoundsTest, AProfileLargerThanAnyIsRefusedBeforeItIsParsed) {
  ASSERT_TRUE(LocalSave::Write(Sample()));
  Profile huge = Sample().Clone();
  huge.Email = std::string(20u << 20, 'a');
  // This second save turns the sample written before it into the backup. The e-mail alone is 20 *
  // 1048576 = 20971520 characters, so reading skips the main file and falls back to the sample.
  ASSERT_TRUE(LocalSave::Write(huge));
  const LocalSave::Loaded loaded = LocalSave::Read();
  ASSERT_TRUE(loaded.profile);
  EXPECT_TRUE(loaded.fromBackup);
  EXPECT_EQ(*loaded.profile, Sample());
  EXPECT_TRUE(Logged("larger than any profile"));

  EXPECT_FALSE(loader->LoadServer(ProfileXml::Write(huge)));
  EXPECT_FALSE(XmlLoader::cloudProfile);
  EXPECT_TRUE(Logged("larger than any profile"));
}

}  // namespace
