/*
 * Follows the loader from start-up to the moment one profile is chosen: creating or reading the
 * local file, weighing it against the cloud copy, and the sign-in that fetches a cloud copy, times
 * out or asks the player. The loader's profiles, its instance and its cloud connection are static,
 * so the tests reach them through the class and clear cloudProfile where a fetch has to happen.
 * Comparisons between profiles are mostly by pointer: they check which object was chosen, not just
 * equal content. Selecting a copy makes current, local and cloud profile the same object and
 * requests a save that is written on a later frame.
 */
#include "ProfileFixture.h"
#include "persistence/ProfileXml.h"
#include "persistence/iCloudSave.h"
#include "platform/core/Time.h"
#include "platform/storage/Preferences.h"

namespace {

// Stands in for the cloud connection: a fetch is answered when the test says so.
class ScriptedCloud : public iCloudSave {
 public:
  int fetches = 0;
  int uploads = 0;
  int abandoned = 0;
  bool fetching = false;
  std::string player;
  // Only records the request. The fetch stays open until the test calls Answer, or for good if it
  // never does.
  void GetObject() override {
    ++fetches;
    fetching = true;
  }
  bool GettingCloudSave() const override { return fetching; }
  void SetPlayer(const std::string& email) override { player = email; }
  void QueueUpload() override { ++uploads; }
  void AbandonFetch() override { ++abandoned; }
  // The fetch is marked as over before the text is handed on, so the loader never sees a delivered
  // answer and a running fetch together. No value stands for a cloud that holds no copy.
  void Answer(const std::optional<std::string>& text) {
    fetching = false;
    XmlLoader::Instance->LoadServer(text);
  }
};

struct XmlLoaderTest : ProfileFixture {
  void SetUp() override {
    ProfileFixture::SetUp();
    // Comes after the base SetUp, which creates the loader, and before any test body can start a
    // fetch.
    XmlLoader::cloud = &cloud;
  }
  static int SaveDialoguePreference() { return Preferences::GetInt("saveDialogue"); }
  // Varies the two members that decide between copies: the email, which tells whose copy it is,
  // and the time it was last played.
  static Profile Stamped(const char* email, const char* lastPlayed) {
    Profile p = Sample();
    p.Email = email;
    p.LastPlayed = lastPlayed;
    return p;
  }
  // The start-up as it runs on a device that has chosen a copy before, with both copies present.
  void StartAfterSignIn(const Profile& local, const Profile& fromCloud) {
    Preferences::SetInt("saveDialogue", 1);
    LocalSave::Write(local);
    loader->LoadLocal();
    ASSERT_TRUE(loader->LoadServer(ProfileXml::Write(fromCloud)));
  }
  ScriptedCloud cloud;
};

TEST_F(XmlLoaderTest, FirstStartCreatesTheLocalFileAndSetsThePreference) {
  loader->LoadLocal();
  loader->ChooseSave();
  EXPECT_TRUE(Logged("ZEK: Local data does not exist"));
  ASSERT_TRUE(LocalSave::Exists());
  const Profile written = Decoded(LocalSave::Path());
  EXPECT_EQ(written.Email, "empty");
  EXPECT_EQ(written.Coins, 150);
  EXPECT_EQ(written.Crystals, 1);
  EXPECT_EQ(SaveDialoguePreference(), 1);
  EXPECT_TRUE(loader->FinishedLoading());
  EXPECT_EQ(XmlLoader::profile(), XmlLoader::localProfile);
  // One object serves as current, local and cloud profile, so later changes to it show in all
  // three.
  EXPECT_EQ(XmlLoader::cloudProfile, XmlLoader::localProfile);
  EXPECT_EQ(cloud.player, "empty");
  EXPECT_EQ(loader->log,
            "ZEK : Loaded profile: \nEmail:empty\nSpent Stars: 0\nTerms accepted: False\nLast played: 01.1.2025. "
            "09.05.03\n");

  // SelectLocalSave asked for one more save, written on the next frame.
  SetLocalNow(DateTime(2025, 1, 1, 9, 5, 4));
  Frames(1);
  // The clock was moved on by one second, so the new stamp proves that the file was written again
  // and is not the one from LoadLocal.
  EXPECT_EQ(Decoded(LocalSave::Path()).LastPlayed, "01.1.2025. 09.05.04");
  const std::vector<std::string> lines = Log::Texts();
  // Compares whole log lines, unlike Logged, which is content with a part of one.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "OpenSaveDialogue()"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "_profile set Profile"), lines.end());
}

TEST_F(XmlLoaderTest, SecondStartReadsTheFileAndLeavesThePreference) {
  // With the preference at 1 a copy has been chosen before, so the start goes through without
  // asking the player.
  Preferences::SetInt("saveDialogue", 1);
  LocalSave::Write(Sample());
  loader->LoadLocal();
  loader->ChooseSave();
  EXPECT_EQ(*XmlLoader::profile(), Sample());
  EXPECT_FALSE(Logged("ZEK: Local data does not exist"));
  EXPECT_FALSE(Logged("OpenSaveDialogue()"));
  EXPECT_EQ(SaveDialoguePreference(), 1);
  EXPECT_EQ(cloud.player, *Sample().Email);
}

TEST_F(XmlLoaderTest, ChooseSaveKeepsTheLaterCopyAndTheCloudOnATie) {
  const struct {
    const char* cloudStamp;
    const char* localStamp;
    bool keepsCloud;
  } cases[] = {
      {"02.1.2025. 10.00.00", "01.1.2025. 10.00.00", true},
      {"01.1.2025. 10.00.00", "02.1.2025. 10.00.00", false},
      {"02.1.2025. 10.00.00", "02.1.2025. 10.00.00", true},
      {"not a stamp", "01.1.2025. 10.00.00", false},  // an unreadable stamp counts as the oldest
  };
  // Both copies belong to the same email, so the stamps alone decide. Each round loads both copies
  // anew, because the choice before it has merged them.
  for (const auto& c : cases) {
    StartAfterSignIn(Stamped("me@example.org", c.localStamp), Stamped("me@example.org", c.cloudStamp));
    loader->ChooseSave();
    EXPECT_EQ(XmlLoader::profile(), c.keepsCloud ? XmlLoader::cloudProfile : XmlLoader::localProfile)
        << c.cloudStamp << " vs " << c.localStamp;
    EXPECT_TRUE(loader->FinishedLoading());
  }
}

TEST_F(XmlLoaderTest, ChooseSaveNeverTakesACloudCopyMadeOnADevice) {
  // The email "empty" is the one a first start writes without any sign-in. Such a cloud copy loses
  // even though its stamp is a day later than the local one.
  StartAfterSignIn(Stamped("me@example.org", "01.1.2025. 10.00.00"), Stamped("empty", "02.1.2025. 10.00.00"));
  loader->ChooseSave();
  EXPECT_EQ(XmlLoader::profile(), XmlLoader::localProfile);
}

TEST_F(XmlLoaderTest, SignInWhoseFetchBringsNothingKeepsTheCurrentProfile) {
  LocalSave::Write(Sample());
  loader->LoadLocal();
  const auto current = XmlLoader::profile();
  // With a cloud copy at hand the sign-in would go straight to the dialogue, so it is cleared to
  // force a fetch.
  XmlLoader::cloudProfile = nullptr;

  loader->FacebookLoggedIn();
  EXPECT_EQ(cloud.fetches, 1);
  Frames(59);  // not yet 2 s of game time
  EXPECT_NE(SaveDialoguePreference(), 1);
  EXPECT_FALSE(XmlLoader::cloudProfile);
  // Makes 62 frames or 2.07 s. The fetch is never answered, so it is the two-second limit that
  // ends the wait, and the spare frames absorb rounding in the summed steps.
  Frames(3);
  EXPECT_EQ(XmlLoader::localProfile, current);
  EXPECT_EQ(XmlLoader::cloudProfile, current);
  EXPECT_EQ(SaveDialoguePreference(), 1);
  EXPECT_TRUE(loader->FinishedLoading());
  // Moving the clock gives the requested save a stamp of its own, which tells it from the file
  // written at the start.
  SetLocalNow(DateTime(2025, 1, 1, 9, 7, 0));
  Frames(1);
  EXPECT_EQ(Decoded(LocalSave::Path()).LastPlayed, "01.1.2025. 09.07.00");  // the requested save
}

TEST_F(XmlLoaderTest, SignInTimeoutStandsStillWhileGameTimeDoes) {
  LocalSave::Write(Sample());
  loader->LoadLocal();
  XmlLoader::cloudProfile = nullptr;
  loader->FacebookLoggedIn();
  // The 200 frames would be 6.67 s at normal speed but add no game time, so the limit is not
  // reached. After the scale is back at 1, 62 frames are enough.
  Time::timeScale = 0.0f;
  Frames(200);
  EXPECT_NE(SaveDialoguePreference(), 1);
  Time::timeScale = 1.0f;
  Frames(62);
  EXPECT_EQ(SaveDialoguePreference(), 1);
}

TEST_F(XmlLoaderTest, SignInThatFindsACloudCopyWaitsForTheDialogue) {
  LocalSave::Write(Stamped("me@example.org", "01.1.2025. 10.00.00"));
  loader->LoadLocal();
  XmlLoader::cloudProfile = nullptr;
  int dialogues = 0;
  XmlLoader::_saveChoiceNeeded.Subscribe([&] { ++dialogues; });

  loader->FacebookLoggedIn();
  // A third of a second, well inside the two-second limit, so the answer arrives while the loader
  // is still waiting.
  Frames(10);
  cloud.Answer(ProfileXml::Write(Stamped("me@example.org", "02.1.2025. 10.00.00")));
  Frames(1);
  EXPECT_TRUE(Logged("OpenSaveDialogue()"));
  EXPECT_EQ(dialogues, 1);
  EXPECT_FALSE(loader->FinishedLoading());
  // No profile is current until the player has chosen, so code that runs meanwhile has to expect
  // null.
  EXPECT_FALSE(XmlLoader::profile());

  // While the dialogue is open, saves are dropped and the file stays as it was.
  const std::string before = ReadFile(LocalSave::Path());
  saver->Save();
  // 100 frames are 3.33 s, longer than the fetch limit: once the dialogue has been requested, time
  // no longer decides for the player.
  Frames(100);
  EXPECT_FALSE(loader->FinishedLoading());
  EXPECT_EQ(ReadFile(LocalSave::Path()), before);

  loader->SelectCloudSave();
  EXPECT_TRUE(Logged("ReloadSave()"));
  EXPECT_TRUE(loader->FinishedLoading());
  EXPECT_EQ(XmlLoader::profile(), XmlLoader::cloudProfile);
  // The cloud copy has replaced the local one as an object, so the next save writes the chosen
  // data to the device.
  EXPECT_EQ(XmlLoader::localProfile, XmlLoader::cloudProfile);
  EXPECT_EQ(XmlLoader::profile()->LastPlayed, "02.1.2025. 10.00.00");
  EXPECT_EQ(SaveDialoguePreference(), 1);
}

TEST_F(XmlLoaderTest, SelectLocalSaveAnswersTheDialogueWithTheDeviceCopy) {
  LocalSave::Write(Stamped("me@example.org", "01.1.2025. 10.00.00"));
  loader->LoadLocal();
  // Held here because the selection overwrites the cloud pointer with this same object.
  const auto local = XmlLoader::localProfile;
  ASSERT_TRUE(loader->LoadServer(ProfileXml::Write(Stamped("me@example.org", "02.1.2025. 10.00.00"))));
  loader->FacebookLoggedIn();  // a cloud copy is held already: straight to the dialogue
  EXPECT_FALSE(loader->FinishedLoading());
  EXPECT_EQ(cloud.fetches, 0);

  loader->SelectLocalSave();
  EXPECT_EQ(XmlLoader::profile(), local);
  EXPECT_EQ(XmlLoader::cloudProfile, local);
  EXPECT_TRUE(loader->FinishedLoading());
}

TEST_F(XmlLoaderTest, SelectingAMissingCloudCopyKeepsTheLocalOne) {
  LocalSave::Write(Sample());
  loader->LoadLocal();
  XmlLoader::cloudProfile = nullptr;
  // Without a cloud copy this choice falls back to the local one, so loading still finishes with a
  // valid profile.
  loader->SelectCloudSave();
  EXPECT_EQ(XmlLoader::profile(), XmlLoader::localProfile);
  EXPECT_TRUE(loader->FinishedLoading());
}

TEST_F(XmlLoaderTest, CloudTextThatIsNotAProfileLeavesNoCloudCopy) {
  // A text that cannot be read gives false and a log line, while no text at all gives true: a
  // cloud without a copy is a normal answer, not a failure. Neither leaves a cloud profile behind.
  EXPECT_FALSE(loader->LoadServer(std::string("<html>Access denied</html>")));
  EXPECT_FALSE(XmlLoader::cloudProfile);
  EXPECT_TRUE(Logged("ZEK: The cloud copy is not a profile"));
  EXPECT_TRUE(loader->LoadServer(std::nullopt));
  EXPECT_FALSE(XmlLoader::cloudProfile);

  loader->Load(std::nullopt);  // no text: the local copy
  EXPECT_TRUE(Logged("Load data"));
  EXPECT_TRUE(XmlLoader::profile());
}

TEST_F(XmlLoaderTest, SecondLoaderRemovesItsObject) {
  GameObject& other = world->CreateObject("Managers again");
  other.AddComponent<XmlLoader>();
  // The second loader and the object carrying it are gone after one frame, and the first stays the
  // instance.
  Frames(1);
  EXPECT_EQ(XmlLoader::Instance, loader);
  EXPECT_EQ(world->Find("Managers again"), nullptr);
}

}  // namespace
