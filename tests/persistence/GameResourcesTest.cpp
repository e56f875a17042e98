/*
 * Runs GameResources beside the loader and saver of the fixture and checks which way values flow
 * between it and the loaded profile. Start-up waits until loading is finished and a profile is
 * chosen, then fills the balance tables and takes over the profile's values. After that a setter
 * writes into whichever profile is loaded at that moment, while the star lists are the profile's
 * own objects and need no setter. Choosing the cloud copy in the loader makes the component take
 * its values over again.
 */
#include <functional>

#include "ProfileFixture.h"
#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "persistence/GameResources.h"
#include "platform/core/Time.h"
#include "support/CaseName.h"

namespace {

using ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents;

// The game resources beside the loader and the saver, as in the base scene.
struct GameResourcesTest : ProfileFixture {
  GameResources* resources = nullptr;

  void SetUp() override {
    ProfileFixture::SetUp();
    resources = &world->CreateObject("GameResources").AddComponent<GameResources>();
  }
  // Chooses a profile as the loader does and runs the start-up to its end.
  void StartWith(const Profile& p) {
    // Both steps are needed: start-up does not run on a finished loader without a profile. The
    // test's profile is copied into a new object, so a later SetCoins leaves `p.Coins` as it was.
    XmlLoader::SetProfile(std::make_shared<Profile>(p));
    loader->SetFinishedLoading(true);
    // Set-up is spread over frames, so this steps one at a time and stops at the first on which it
    // is done, with ten as the limit.
    for (int i = 0; i < 10 && !resources->setupFinished; ++i) Frames(1);
    ASSERT_TRUE(resources->setupFinished);
  }
};

TEST_F(GameResourcesTest, ANewPlayersProfileGivesTheStartingValuesAndEveryTable) {
  StartWith(XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY));
  EXPECT_EQ(resources->Stars(), 0);
  EXPECT_EQ(resources->Coins(), 150);
  EXPECT_EQ(resources->Crystals(), 1);
  for (int level : {resources->BarracsLevel(), resources->ArcherTowerLevel(), resources->MageTowerLevel(),
                    resources->GoldMineLevel(), resources->CrystalMineLevel(), resources->HeroTowerLevel()})
    EXPECT_EQ(level, 0);
  // One entry per list, not won, is what a new player starts with, which is why Stars() is 0
  // above.
  for (const auto& list : {resources->Star1InLevels(), resources->Star2InLevels(), resources->Star3InLevels()})
    EXPECT_EQ(*list, std::vector<bool>{false});
  EXPECT_TRUE(resources->Sound());
  EXPECT_TRUE(resources->FirstLoad());

  EXPECT_EQ(resources->UnitCap, (std::vector<int>{20, 30, 40}));
  EXPECT_EQ(resources->UnitGenRates, (std::vector<float>{1.2f, 0.6f, 0.4f}));
  EXPECT_EQ(resources->ArcherRanges, (std::vector<float>{0.0f, 4.0f, 5.0f}));
  EXPECT_EQ(resources->ArcherFireRates, (std::vector<float>{10000.0f, 2.0f, 1.5f}));
  EXPECT_EQ(resources->GoldGenRates, (std::vector<float>{0.0f, 10.0f, 20.0f}));
  EXPECT_EQ(resources->CrystalGenRates, (std::vector<float>{0.0f, 1.0f, 2.0f}));
  EXPECT_EQ(resources->WaitToUnlockBuildingUpgrade, (std::vector<int>{3, 60, 3600}));
  // The length of a cost table matches the highest level a profile may hold. Two entries here go
  // with BarracsLevel 7 being clamped to 2 in the bounds tests, and the single MageCost entry with
  // MageTowerLevel 3 being clamped to 1.
  EXPECT_EQ(resources->BarracsCost, (std::vector<int>{300, 600}));
  EXPECT_EQ(resources->ArcherCost, (std::vector<int>{500, 800}));
  EXPECT_EQ(resources->MageCost, std::vector<int>{2500});
  EXPECT_EQ(resources->GoldMineCost, std::vector<int>{4000});
  EXPECT_EQ(resources->CrystalMineCost, std::vector<int>{5000});
  EXPECT_EQ(resources->HeroTowerCost, std::vector<int>{3000});
}

TEST_F(GameResourcesTest, StartUpWaitsForAChosenProfileAndCopiesOnlyTheTimedBuildings) {
  Frames(5);
  EXPECT_FALSE(resources->setupFinished);
  EXPECT_TRUE(resources->UnitCap.empty()) << "no table before the set-up";
  loader->SetFinishedLoading(true);  // finished, but no profile chosen yet
  Frames(3);
  EXPECT_FALSE(resources->setupFinished);

  Profile p = Sample();
  // The gold mine gets the same time and flag as a building under upgrade, so the empty values
  // expected below can only mean that start-up passed them over, not that the profile had none.
  p.TimeToUnlockGoldMine = p.TimeToUnlockBarracs;
  p.UpgradingGoldMine = true;
  // Game time is stopped beforehand to show two things: set-up still gets through its frames at
  // scale 0, and it puts the scale back to 1 itself.
  Time::timeScale = 0.0f;
  StartWith(p);
  EXPECT_EQ(resources->TimeToUnlockBarracs(), p.TimeToUnlockBarracs);
  EXPECT_EQ(resources->TimeToUnlockArcherTower(), p.TimeToUnlockArcherTower);
  EXPECT_TRUE(resources->UpgradingBarracs());
  EXPECT_EQ(resources->TimeToUnlockGoldMine(), DateTime{});
  EXPECT_FALSE(resources->UpgradingGoldMine());
  EXPECT_FALSE(resources->UpgradingHeroTower());
  EXPECT_EQ(resources->Coins(), 7);
  // The largest int arrives unchanged; copying a balance does not lower it.
  EXPECT_EQ(resources->Crystals(), 2147483647);
  EXPECT_EQ(resources->SoundLevel(), 0.25f);
  EXPECT_FALSE(resources->Music());
  EXPECT_TRUE(resources->TermsAccepted());
  EXPECT_EQ(resources->LastPlayed(), "02.1.2025. 10.00.00");
  EXPECT_EQ(resources->Stars(), 3 - 3);
  EXPECT_FALSE(resources->Pause());
  EXPECT_EQ(Time::timeScale, 1.0f) << "the start-up always leaves the game running";
}

// One setter under test: `set` calls it on the component, and `expect` makes the same change by
// hand on a copy of the profile, which then serves as the expected result.
struct SetterCase {
  const char* name;
  std::function<void(GameResources&)> set;
  std::function<void(Profile&)> expect;
};

const DateTime kWhen(2025, 3, 4, 5, 6, 7);

// Each value must differ from the one in an empty profile, or the check that something changed
// would fail: Coins 1234 against 150, BarracsLevel 2 against 0, FirstLoad false against true.
// Crystals -7 also shows that a setter stores a negative balance as given.
const SetterCase kSetters[] = {
    {"Sound", [](GameResources& r) { r.SetSound(false); }, [](Profile& p) { p.SettingsInfo.Sound = false; }},
    {"Music", [](GameResources& r) { r.SetMusic(false); }, [](Profile& p) { p.SettingsInfo.Music = false; }},
    {"SoundLevel", [](GameResources& r) { r.SetSoundLevel(0.3f); }, [](Profile& p) { p.SettingsInfo.SoundLevel = 0.3f; }},
    {"MusicLevel", [](GameResources& r) { r.SetMusicLevel(0.6f); }, [](Profile& p) { p.SettingsInfo.MusicLevel = 0.6f; }},
    {"Coins", [](GameResources& r) { r.SetCoins(1234); }, [](Profile& p) { p.Coins = 1234; }},
    {"Crystals", [](GameResources& r) { r.SetCrystals(-7); }, [](Profile& p) { p.Crystals = -7; }},
    {"SpentStars", [](GameResources& r) { r.SetSpentStars(4); }, [](Profile& p) { p.SpentStars = 4; }},
    {"LevelReached", [](GameResources& r) { r.SetLevelReached(3); }, [](Profile& p) { p.LevelReached = 3; }},
    {"Tut1Finished", [](GameResources& r) { r.SetTut1Finished(true); }, [](Profile& p) { p.Tut1Finished = true; }},
    {"Tut2Finished", [](GameResources& r) { r.SetTut2Finished(true); }, [](Profile& p) { p.Tut2Finished = true; }},
    {"Tut3Finished", [](GameResources& r) { r.SetTut3Finished(true); }, [](Profile& p) { p.Tut3Finished = true; }},
    {"MenuTutFinished", [](GameResources& r) { r.SetMenuTutFinished(true); }, [](Profile& p) { p.MenuTutFinished = true; }},
    {"BarracsLevel", [](GameResources& r) { r.SetBarracsLevel(2); }, [](Profile& p) { p.BarracsLevel = 2; }},
    {"ArcherTowerLevel", [](GameResources& r) { r.SetArcherTowerLevel(1); }, [](Profile& p) { p.ArcherTowerLevel = 1; }},
    {"MageTowerLevel", [](GameResources& r) { r.SetMageTowerLevel(1); }, [](Profile& p) { p.MageTowerLevel = 1; }},
    {"GoldMineLevel", [](GameResources& r) { r.SetGoldMineLevel(1); }, [](Profile& p) { p.GoldMineLevel = 1; }},
    {"CrystalMineLevel", [](GameResources& r) { r.SetCrystalMineLevel(1); }, [](Profile& p) { p.CrystalMineLevel = 1; }},
    {"HeroTowerLevel", [](GameResources& r) { r.SetHeroTowerLevel(1); }, [](Profile& p) { p.HeroTowerLevel = 1; }},
    {"TimeToUnlockBarracs", [](GameResources& r) { r.SetTimeToUnlockBarracs(kWhen); },
     [](Profile& p) { p.TimeToUnlockBarracs = kWhen; }},
    {"TimeToUnlockArcherTower", [](GameResources& r) { r.SetTimeToUnlockArcherTower(kWhen); },
     [](Profile& p) { p.TimeToUnlockArcherTower = kWhen; }},
    {"TimeToUnlockGoldMine", [](GameResources& r) { r.SetTimeToUnlockGoldMine(kWhen); },
     [](Profile& p) { p.TimeToUnlockGoldMine = kWhen; }},
    {"TimeToUnlockCrystalMine", [](GameResources& r) { r.SetTimeToUnlockCrystalMine(kWhen); },
     [](Profile& p) { p.TimeToUnlockCrystalMine = kWhen; }},
    {"TimeToUnlockMageTower", [](GameResources& r) { r.SetTimeToUnlockMageTower(kWhen); },
     [](Profile& p) { p.TimeToUnlockMageTower = kWhen; }},
    {"TimeToUnlockHeroTower", [](GameResources& r) { r.SetTimeToUnlockHeroTower(kWhen); },
     [](Profile& p) { p.TimeToUnlockHeroTower = kWhen; }},
    {"UpgradingBarracs", [](GameResources& r) { r.SetUpgradingBarracs(true); }, [](Profile& p) { p.UpgradingBarracs = true; }},
    {"UpgradingArcherTower", [](GameResources& r) { r.SetUpgradingArcherTower(true); },
     [](Profile& p) { p.UpgradingArcherTower = true; }},
    {"UpgradingGoldMine", [](GameResources& r) { r.SetUpgradingGoldMine(true); }, [](Profile& p) { p.UpgradingGoldMine = true; }},
    {"UpgradingCrystalMine", [](GameResources& r) { r.SetUpgradingCrystalMine(true); },
     [](Profile& p) { p.UpgradingCrystalMine = true; }},
    {"UpgradingMageTower", [](GameResources& r) { r.SetUpgradingMageTower(true); }, [](Profile& p) { p.UpgradingMageTower = true; }},
    {"UpgradingHeroTower", [](GameResources& r) { r.SetUpgradingHeroTower(true); }, [](Profile& p) { p.UpgradingHeroTower = true; }},
    {"LastPlayed", [](GameResources& r) { r.SetLastPlayed("05.3.2025. 11.12.13"); },
     [](Profile& p) { p.LastPlayed = "05.3.2025. 11.12.13"; }},
    {"FirstLoad", [](GameResources& r) { r.SetFirstLoad(false); }, [](Profile& p) { p.FirstLoad = false; }},
};

TEST_F(GameResourcesTest, EverySetterWritesTheLoadedProfileAtOnceAndNothingElse) {
  StartWith(XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY));
  for (const SetterCase& c : kSetters) {
    SCOPED_TRACE(c.name);
    // Taken before the setter runs. Comparing whole profiles afterwards catches a missing write as
    // well as a stray one into another field.
    Profile expected = *XmlLoader::profile();
    c.expect(expected);
    c.set(*resources);
    EXPECT_EQ(*XmlLoader::profile(), expected);
    EXPECT_NE(*XmlLoader::profile(), XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY)) << "the value did change";
    // A fresh profile for the next case keeps changes from adding up. The component still holds
    // the earlier values, so a setter that wrote everything back would be caught: SetMusic would
    // carry Sound = false into a profile where Sound is true.
    XmlLoader::SetProfile(std::make_shared<Profile>(XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY)));
  }
  // A save put off to a later frame would have happened by the end of these frames.
  Frames(3);
  EXPECT_FALSE(LocalSave::Exists()) << "no setter saves";
}

TEST_F(GameResourcesTest, SettersWriteIntoWhicheverProfileIsLoadedThen) {
  StartWith(Sample());
  auto other = std::make_shared<Profile>(XmlSaver::CreateEmptyProfile("other@example.org"));
  // Setting the profile directly does not tell the component to copy it, so Coins() stays at the
  // sample's 7 although the new profile has 150. The next SetCoins nevertheless lands in the new
  // one.
  XmlLoader::SetProfile(other);
  EXPECT_EQ(resources->Coins(), 7) << "a newly chosen profile is not copied again";
  resources->SetCoins(77);
  EXPECT_EQ(other->Coins, 77);
}

// Keeping the cloud copy in the save dialogue makes it the game's state at once: what the start-up
// copied from the device's profile must not be shown, nor written into the kept copy by the next change.
TEST_F(GameResourcesTest, KeepingTheCloudCopyCopiesItEverywhereAtOnce) {
  Profile device = XmlSaver::CreateEmptyProfile("ana@example.org");
  ASSERT_TRUE(LocalSave::Write(device));
  loader->LoadLocal();
  StartWith(device);
  Profile cloud = Sample();
  cloud.Coins = 777;
  cloud.Crystals = 42;
  // The cloud copy carries the same e-mail as the device's profile, so the two are rival saves of
  // one player.
  cloud.Email = "ana@example.org";
  ASSERT_TRUE(loader->LoadServer(ProfileXml::Write(cloud)));
  int replaced = 0;
  // The handler captures a local counter by reference, so it must be unsubscribed before the test
  // ends; the event belongs to the loader class and outlives this function.
  const auto token = XmlLoader::_profileReplaced.Subscribe([&] { ++replaced; });

  loader->SelectCloudSave();
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(resources->Coins(), 777);
  EXPECT_EQ(resources->Crystals(), 42);
  EXPECT_EQ(resources->BarracsLevel(), cloud.BarracsLevel);
  // This compares the pointers, not the contents: the component must have switched to the list
  // object of the kept copy, or later stars would go into the discarded profile.
  EXPECT_EQ(resources->Star1InLevels(), XmlLoader::profile()->Star1InLevels) << "still the profile's own list";
  // The sum shows which balance is in use. From the cloud's 777 it gives 782; from the device's
  // stale 150 it would give 155 and overwrite the kept copy with it.
  resources->AddCoins(5);
  Frames(2);
  // The kept copy is saved on the device without waiting for another change; nothing of it is lost.
  Profile expected = cloud.Clone();
  expected.Coins = 782;
  const auto onDisk = LocalSave::Read().profile;
  ASSERT_TRUE(onDisk);
  // The time of the save is not under test, so it is taken from the file and every other field is
  // still compared.
  expected.LastPlayed = onDisk->LastPlayed;
  EXPECT_EQ(*onDisk, expected) << ::testing::PrintToString(onDisk->Differences(expected));
  XmlLoader::_profileReplaced.Unsubscribe(token);
}

TEST_F(GameResourcesTest, CoinsAndCrystalsStopAtTheEndsOfTheRange) {
  StartWith(XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY));
  // Adding saturates instead of wrapping. INT32_MAX - 100 plus 150 would pass the top by 50 and
  // stays at INT32_MAX; INT32_MIN + 5 minus 10 would pass the bottom by 5 and stays at INT32_MIN.
  // Sums inside the range, 0 included, are exact.
  const struct {
    int balance, amount, after;
  } cases[] = {
      {INT32_MAX, 150, INT32_MAX},
      {INT32_MAX - 100, 150, INT32_MAX},
      {150, 50, 200},
      {100, -100, 0},
      {INT32_MIN + 5, -10, INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
    // SetCoins stores the starting balance without limiting it, which lets the negative case begin
    // below zero.
    resources->SetCoins(c.balance);
    resources->AddCoins(c.amount);
    EXPECT_EQ(resources->Coins(), c.after);
    EXPECT_EQ(XmlLoader::profile()->Coins, c.after);
    resources->SetCrystals(c.balance);
    resources->AddCrystals(c.amount);
    EXPECT_EQ(resources->Crystals(), c.after);
  }
}

TEST_F(GameResourcesTest, StarListsAreSharedWithTheProfile) {
  StartWith(XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY));
  // Changing the returned list changes the profile directly, with no setter call in between. One
  // star in the first list and one in the second make the 2 expected below.
  resources->Star1InLevels()->push_back(true);
  resources->Star2InLevels()->at(0) = true;
  EXPECT_EQ(*XmlLoader::profile()->Star1InLevels, (std::vector<bool>{false, true}));
  EXPECT_EQ(*XmlLoader::profile()->Star2InLevels, std::vector<bool>{true});
  EXPECT_EQ(resources->Stars(), 2);
  resources->SetSpentStars(5);
  // Stars() is the stars won less those spent, 2 - 5 = -3, and is not held at zero.
  EXPECT_EQ(resources->Stars(), -3) << "more spent than won";
}

// `fromProfile` picks the way the level arrives: already in the profile when start-up copies it,
// or through SetLevelReached afterwards. Both ways have to apply the same limit of 10.
struct LevelReachedCase {
  const char* title;
  int value;
  bool fromProfile;
  bool firstTimeAfter;
};

class LevelReachedTest : public GameResourcesTest, public ::testing::WithParamInterface<LevelReachedCase> {};

TEST_P(LevelReachedTest, TenLevelsInEndsTheFirstTimeExperience) {
  const LevelReachedCase c = GetParam();
  Profile p = XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY);
  if (c.fromProfile) p.LevelReached = c.value;
  // The flag is static and start-up may already clear it, so it is raised before the profile is
  // handed over.
  FirebaseAnalyticsEvents::FirstTimeExperience = true;
  StartWith(p);
  if (!c.fromProfile) resources->SetLevelReached(c.value);
  EXPECT_EQ(FirebaseAnalyticsEvents::FirstTimeExperience, c.firstTimeAfter) << c.title;
  EXPECT_EQ(resources->LevelReached(), c.value);
}

// Test names may not contain spaces, so a title such as "set to 9" goes through CaseName first.
INSTANTIATE_TEST_SUITE_P(Values, LevelReachedTest,
                         ::testing::Values(LevelReachedCase{"set to 9", 9, false, true},
                                           LevelReachedCase{"set to 10", 10, false, false},
                                           LevelReachedCase{"9 in the profile", 9, true, true},
                                           LevelReachedCase{"10 in the profile", 10, true, false}),
                         [](const auto& test) { return CaseName(test.param.title); });

TEST_F(GameResourcesTest, PauseStopsAndRestartsGameTime) {
  StartWith(XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY));
  resources->SetPause(true);
  EXPECT_TRUE(resources->Pause());
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_TRUE(Logged("pause: True"));
  const double before = Time::time;
  // Frames keep running while paused; at scale 0 they add nothing to the game time, so exact
  // equality is expected.
  Frames(3);
  EXPECT_EQ(Time::time, before);
  resources->SetPause(false);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(Logged("pause: False"));
}

TEST_F(GameResourcesTest, ASecondInstanceRemovesItsOwnObjectAndLeavesTheFirst) {
  StartWith(Sample());
  GameObject& later = world->CreateObject("GameResources (menu scene)");
  // The object is destroyed during the frames below, after which the plain reference `later` must
  // not be used. The Ref can still be asked, and turns false.
  Ref<GameObject> laterRef = &later;
  later.AddComponent<GameResources>();
  Frames(2);
  EXPECT_FALSE(laterRef);
  EXPECT_EQ(GameResources::Instance, resources);
  EXPECT_EQ(resources->Coins(), 7);
  // The surviving first instance is the one marked to outlive a scene change.
  EXPECT_TRUE(resources->gameObject().dontDestroyOnLoad);
}

}  // namespace
