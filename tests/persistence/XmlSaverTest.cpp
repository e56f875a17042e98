/*
 * Checks when the saver writes, what it writes and what a new player's profile holds. Save only
 * records a request, which is written on a later frame, once for any number of requests, and only
 * if loading had finished when it was made; SaveLocal writes at once. A write stamps the current
 * profile with the clock's time and moves the previous file into the backup, so stamps and backup
 * tell how often a write took place.
 */
#include "ProfileFixture.h"
#include "persistence/ProfileXml.h"

namespace {

struct XmlSaverTest : ProfileFixture {
  // A chosen profile, as after the start-up: the game may save from here on.
  void StartWith(const Profile& p) {
    // The file has to exist before LoadLocal, or the loader would create an empty profile instead
    // of p.
    LocalSave::Write(p);
    loader->LoadLocal();
    ASSERT_TRUE(loader->FinishedLoading());
  }
};

TEST_F(XmlSaverTest, TenRequestsInOneFrameWriteOnceWithOneFreshStamp) {
  StartWith(Sample());
  const std::string before = ReadFile(LocalSave::Path());
  for (int i = 0; i < 10; ++i) saver->Save();
  EXPECT_EQ(ReadFile(LocalSave::Path()), before);  // nothing is written within the frame of the requests

  // Each frame has its own second, so a second write would carry a later stamp and push the first
  // write into the backup.
  for (int second = 4; second < 10; ++second) {
    SetLocalNow(DateTime(2025, 1, 1, 9, 5, second));
    Frames(1);
  }
  // The first frame of the loop, at second 4, did the writing, and the five frames after it found
  // nothing left to do.
  EXPECT_EQ(Decoded(LocalSave::Path()).LastPlayed, "01.1.2025. 09.05.04");
  EXPECT_EQ(XmlLoader::profile()->LastPlayed, "01.1.2025. 09.05.04");
  // The backup still holds the file from before the requests. A second write would have replaced
  // it with the first one's result.
  EXPECT_EQ(ReadFile(LocalSave::BackupPath()), before);
  EXPECT_FALSE(XmlSaver::isSaving);
}

TEST_F(XmlSaverTest, RequestBeforeLoadingHasFinishedIsDropped) {
  saver->Save();
  Frames(3);
  EXPECT_FALSE(LocalSave::Exists());

  LocalSave::Write(Sample());
  // A request made while loading is unfinished is forgotten, not postponed: it must not be written
  // once LoadLocal has finished.
  loader->SetFinishedLoading(false);
  saver->Save();
  loader->LoadLocal();
  SetLocalNow(DateTime(2025, 1, 1, 9, 6, 0));
  Frames(3);
  EXPECT_EQ(Decoded(LocalSave::Path()).LastPlayed, Sample().LastPlayed);  // still the file as written above
  EXPECT_FALSE(std::filesystem::exists(LocalSave::BackupPath()));
}

TEST_F(XmlSaverTest, SaveWaitsWhileAnotherSaveIsBeingWritten) {
  StartWith(Sample());
  XmlSaver::isSaving = true;  // a cloud upload in flight
  saver->Save();
  Frames(5);
  // Unlike a dropped request, this one stays pending while isSaving is set and is written on the
  // first frame after it is cleared.
  EXPECT_EQ(Decoded(LocalSave::Path()).LastPlayed, Sample().LastPlayed);
  XmlSaver::isSaving = false;
  Frames(1);
  EXPECT_EQ(Decoded(LocalSave::Path()).LastPlayed, "01.1.2025. 09.05.03");
}

TEST_F(XmlSaverTest, ShorterProfileOverLongerReadsBackShorter) {
  Profile longer = Sample();
  // The 40 entries and the 300 letters make the first file clearly longer than the second, so
  // leftover bytes at its end would show.
  longer.Star1InLevels->assign(40, true);
  longer.Email = std::string(300, 'x');
  StartWith(longer);
  // Edits the loaded profile in place, since that is the object SaveLocal writes.
  XmlLoader::profile()->Star1InLevels->resize(2);
  XmlLoader::profile()->Email = "a@b";
  saver->SaveLocal();
  const Profile back = Decoded(LocalSave::Path());
  EXPECT_EQ(back.Star1InLevels->size(), 2u);
  // Holds for LastPlayed too, because the save puts its stamp into the profile in memory as well
  // as into the file.
  EXPECT_EQ(back, *XmlLoader::profile());
}

TEST_F(XmlSaverTest, EmptyProfileHoldsANewPlayersValues) {
  const Profile p = XmlSaver::CreateEmptyProfile("someone@example.org");
  EXPECT_TRUE(Logged("ZEK: Creating empty profile"));
  EXPECT_EQ(p.Email, "someone@example.org");
  EXPECT_EQ(p.Coins, 150);
  EXPECT_EQ(p.Crystals, 1);
  EXPECT_TRUE(p.FirstLoad);
  EXPECT_EQ(p.SettingsInfo, (XmlPlayerSettings{true, 1.0f, true, 1.0f}));
  for (const auto* list : {&p.Star1InLevels, &p.Star2InLevels, &p.Star3InLevels})
    EXPECT_EQ(**list, std::vector<bool>{false});
  // These two unlock times start at the current time, the others at the default DateTime.
  EXPECT_EQ(p.TimeToUnlockBarracs, DateTime(2025, 1, 1, 9, 5, 3));
  EXPECT_EQ(p.TimeToUnlockArcherTower, DateTime(2025, 1, 1, 9, 5, 3));
  EXPECT_EQ(p.TimeToUnlockGoldMine, DateTime());
  EXPECT_EQ(p.LastPlayed, "01.1.2025. 09.05.03");

  XmlSaver::TestBuild = true;
  EXPECT_EQ(XmlSaver::CreateEmptyProfile("empty").Crystals, 100);
}

TEST_F(XmlSaverTest, SerializeObjectWritesTheXmlForm) {
  std::string error;
  const auto path = XmlSaver::SerializeObject(temp.path() / "empty.xml", Sample(), error);
  ASSERT_TRUE(path) << error;
  EXPECT_EQ(ReadFile(*path), ProfileXml::Write(Sample()));

  // The parent folder is not created on demand: the call returns no path, and the error names the
  // place.
  EXPECT_FALSE(XmlSaver::SerializeObject(temp.path() / "no such folder" / "x.xml", Sample(), error));
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

TEST_F(XmlSaverTest, DeleteLocalSaveRemovesFileAndBackup) {
  StartWith(Sample());
  // StartWith leaves one file. This second write turns it into the backup, so there are two files
  // to delete.
  saver->SaveLocal();
  ASSERT_TRUE(std::filesystem::exists(LocalSave::BackupPath()));
  saver->DeleteLocalSave();
  EXPECT_FALSE(LocalSave::Exists());
  EXPECT_FALSE(std::filesystem::exists(LocalSave::BackupPath()));
  // Must hold before the second deletion, as the log is kept for the whole test and the message
  // could not be pinned to one call afterwards.
  EXPECT_FALSE(Logged("Save doesn't exist."));
  saver->DeleteLocalSave();
  EXPECT_TRUE(Logged("Save doesn't exist."));
}

TEST_F(XmlSaverTest, SecondSaverRemovesItsObject) {
  GameObject& other = world->CreateObject("Managers again");
  other.AddComponent<XmlSaver>();
  Frames(1);
  EXPECT_EQ(XmlSaver::Instance, saver);
  EXPECT_EQ(world->Find("Managers again"), nullptr);
}

}  // namespace
