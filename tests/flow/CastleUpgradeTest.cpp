/*
 * Drives the castle's building upgrades in the running game: the price and effects on the panel,
 * the purchase, the timed wait, the crystal skip, and the effect in battle. The fixture stops the
 * device clock and moves it together with the frames, because a wait is measured against that
 * clock while its completion is noticed by a check that runs as frames pass. A wait must therefore
 * be played with Play or PlayUntil, not with Frames alone. Results are compared in the live
 * resources, in the windows and in the saved profile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/GameManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/UpgradeTower.h"
#include "menu_ui/BuildingState.h"
#include "menu_ui/CastleBuilding.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/MenuUpgradePanel.h"
#include "menu_ui/UIManager.h"
#include "menu_ui/UpgradeDustController.h"
#include "persistence/GameResources.h"
#include "persistence/LocalSave.h"
#include "persistence/XmlLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// A missing object counts as not shown, and an object that is active itself still counts as hidden
// while a parent is inactive.
bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
// The placeholder makes a missing label fail a comparison with a readable text, and keeps it apart
// from a label that is empty.
std::string TextOf(const Ref<Text>& label) { return label ? label->text : "<none>"; }

// The game started on a player who has finished the tutorials, on a stopped clock that the test moves
// on with the frames (as a device clock runs along with the game).
class CastleUpgradeTest : public FlowFixture {
 protected:
  static constexpr std::int64_t kStart = 638'000'000'000'000'000;  // some day in 2022, UTC

  void SetUp() override {
    FlowFixture::SetUp();
    Clock::SetUtcTicks(kStart);
    // With an offset other than zero, mixing up local time and UTC would shift a wait by two hours
    // and show up in the tests.
    Clock::SetUtcOffset(TimeSpan::FromHours(2));
  }
  void TearDown() override {
    // The game is taken down while the clock still stands, and only then does the clock, which is
    // shared by all tests, follow the system again.
    FlowFixture::TearDown();
    Clock::FollowSystem();
  }

  void StartWith(const std::function<void(Profile&)>& edit) {
    WriteProfile([&](Profile& p) {
      p.Tut1Finished = p.Tut2Finished = p.Tut3Finished = p.MenuTutFinished = true;
      p.FirstLoad = false;
      // Runs last, so a test's own values win over the ones set above.
      edit(p);
    });
    StartUp();
    Click(*flow().PlayButton);
    // Lets the menu come up after the click. The upgrade checks run during these four seconds too:
    // an upgrade already due in the written profile is complete when StartWith returns.
    Play(4.0f);
    castle().SetActive(true);
  }
  // Runs game time with the device clock going along.
  void Play(float seconds) {
    // Adding a half rounds to the nearest frame count; the bare cast would cut a quotient of 49.99
    // down to 49.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      // The clock moves before the frame, so the frame already sees the new time.
      Clock::Advance(TimeSpan::FromSeconds(kStep));
      Frames(1);
    }
  }
  // Runs until `done` holds, at most `seconds`; returns the game seconds it took (or -1).
  float PlayUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each step, so one that already holds returns 0. Play(kStep)
    // runs exactly one frame, since 1 + 0.5 is cut to 1. Callers need a lower bound on the result,
    // because the -1 of a timeout would pass an upper bound alone.
    for (float t = 0.0f; t <= seconds; t += kStep) {
      if (done()) return t;
      Play(kStep);
    }
    return -1.0f;
  }

  // These accessors look their object up at each call, so they still work after a test has dropped
  // its world and started another.
  GameResources& res() const { return *GameResources::Instance; }
  UIManager& ui() const { return *UIManager::Instance; }
  GameObject& castle() const { return *Child(*flow().MenuContainer, "CastleView"); }
  GameObject& building(const char* name) const { return *Child(castle(), name); }
  MenuUpgradePanel& panel() const {
    // Found by position: the panel must stay the container's second child.
    return *ui().BuildingUpgradeContainer->GetChild(1)->GetComponent<MenuUpgradePanel>();
  }
  UpgradeDustController& dust(BuildingType type) const {
    // Any type other than Barracs gives the archer tower's cloud; the tests here ask for these two
    // only.
    const Ref<GameObject>& cloud = type == BuildingType::Barracs ? ui().BarracsUpgradeDust : ui().ArcherTowerUpgradeDust;
    return *cloud->GetComponent<UpgradeDustController>();
  }
  int SoundCount(const std::string& name) const {
    const auto clips = audioDevice.OneShotClips();
    // Compares whole names, so "menu upgrade" does not count a "menu upgrade complete".
    return static_cast<int>(std::count(clips.begin(), clips.end(), name));
  }
  std::shared_ptr<Profile> Saved() const { return LocalSave::Read().profile; }
};

TEST_F(CastleUpgradeTest, ThePanelShowsTitlePriceAndEffectsOfTheNextLevelOrTheMaximum) {
  StartWith([](Profile&) {});
  struct Case {
    BuildingType type;
    int level;
    std::string title, price;
    std::vector<std::string> row1, row2;  // label, old, new; or label, value at the maximum
    bool buyable;
  };
  // `level` is the level the building has, and the title names the one for sale: level 0 shows
  // "Lvl 1". The new value of one level is the old value of the next, as with the barracks' 1.67
  // and 30. The barracks and the archer tower end at level 2, the gold mine and the hero tower at
  // level 1.
  const Case cases[] = {
      {BuildingType::Barracs, 0, "Barracs Lvl 1", "300", {"Unit Gen Rate:", "0.83", "1.67"}, {"Unit Cap:", "20", "30"}, true},
      {BuildingType::Barracs, 1, "Barracs Lvl 2", "600", {"Unit Gen Rate:", "1.67", "2.5"}, {"Unit Cap:", "30", "40"}, true},
      {BuildingType::Barracs, 2, "Barracs Lvl Max", "Max", {"Unit Gen Rate:", "2.5"}, {"Unit Cap:", "40"}, false},
      {BuildingType::ArcherTower, 0, "Archer Tower Lvl 1", "500", {"Attack Speed:", "0", "0.5"}, {"Range:", "0", "4"}, true},
      {BuildingType::ArcherTower, 1, "Archer Tower Lvl 2", "800", {"Attack Speed:", "0.5", "0.67"}, {"Range:", "4", "5"}, true},
      {BuildingType::ArcherTower, 2, "Archer Tower Lvl Max", "Max", {"Attack Speed:", "0.67"}, {"Range:", "5"}, false},
      // The four buildings without an effect are shown but not sold.
      {BuildingType::GoldMine, 0, "Gold Mine Lvl 1", MenuUpgradePanel::kNotYetText, {"Gold Gen Rate:", "0", "10"}, {}, false},
      {BuildingType::GoldMine, 1, "Gold Mine Lvl Max", "Max", {"Gold Gen Rate:", "10"}, {}, false},
      {BuildingType::CrystalMine, 0, "Crystal Mine Lvl 1", MenuUpgradePanel::kNotYetText, {"Crystal Gen Rate:", "0", "1"}, {}, false},
      {BuildingType::MageTower, 0, "Mage Tower Lvl 1", MenuUpgradePanel::kNotYetText, {}, {}, false},
      {BuildingType::HeroTower, 0, "Hall of Heroes Lvl 1", MenuUpgradePanel::kNotYetText, {}, {}, false},
      {BuildingType::HeroTower, 1, "Hero Tower Lvl Max", "Max", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The cases run one after another on the same panel, so a row, price or picture left over from
    // the case before would be caught.
    BuildingState::SetLevel(res(), c.type, c.level);
    ui().OpenBuildingUpgrade(c.type);
    MenuUpgradePanel& p = panel();
    EXPECT_EQ(TextOf(p.upgradeName), c.title);
    EXPECT_EQ(TextOf(p.buyCostText), c.price);
    EXPECT_EQ(p.buyBtn->interactable, c.buyable);
    EXPECT_EQ(Shown(p.buyCoin), c.buyable);
    const bool atMax = c.price == "Max";
    // A row has three states. An empty one hides both of its objects, one at the maximum shows the
    // full row with label and value, and any other shows the change row with label, old and new
    // value. Labels are read only for the object that should be visible.
    const auto expectRow = [&](const std::vector<std::string>& row, const Ref<GameObject>& changeRow,
                               const Ref<GameObject>& fullRow, const Ref<Text>& desc, const Ref<Text>& oldValue,
                               const Ref<Text>& newValue, const Ref<Text>& fullDesc, const Ref<Text>& fullValue) {
      EXPECT_EQ(Shown(changeRow), !row.empty() && !atMax);
      EXPECT_EQ(Shown(fullRow), !row.empty() && atMax);
      if (row.empty()) return;
      if (atMax) {
        EXPECT_EQ(std::vector<std::string>({TextOf(fullDesc), TextOf(fullValue)}), row);
      } else {
        EXPECT_EQ(std::vector<std::string>({TextOf(desc), TextOf(oldValue), TextOf(newValue)}), row);
      }
    };
    expectRow(c.row1, p.upgradeEffect1, p.upgradeEffect1Full, p.upgradeEffect1Desc, p.upgradeEffect1NumOld,
              p.upgradeEffect1NumNew, p.upgradeEffect1FullDesc, p.upgradeEffect1FullVal);
    expectRow(c.row2, p.upgradeEffect2, p.upgradeEffect2Full, p.upgradeEffect2Desc, p.upgradeEffect2NumOld,
              p.upgradeEffect2NumNew, p.upgradeEffect2FullDesc, p.upgradeEffect2FullVal);
    // Exactly one picture shows: the building at the level the panel is about.
    int pictures = 0;
    // Adds up the visible pictures of all six buildings: a picture left on from an earlier case
    // would give 2, a level without one 0.
    for (const auto& list : {p.GoldMine, p.CrystalMine, p.Barracs, p.ArcherTower, p.MageTower, p.HeroTower})
      for (const auto& picture : list) pictures += Shown(picture) ? 1 : 0;
    EXPECT_EQ(pictures, 1);
  }
}

TEST_F(CastleUpgradeTest, HalvesRoundToEvenAndValuesTakeTheirShortestForm) {
  // 0.125 lies exactly between 0.12 and 0.13, and the even last digit wins. Rounding halves up
  // would give 0.13 here and 0.63 below.
  EXPECT_EQ(MenuUpgradePanel::FormatInverse(8.0f), "0.12");   // 0.125
  EXPECT_EQ(MenuUpgradePanel::FormatInverse(1.6f), "0.62");   // 0.625
  // 1 / 10000 is 0.0001, which rounds to zero and is written without decimals.
  EXPECT_EQ(MenuUpgradePanel::FormatInverse(10000.0f), "0");
  EXPECT_EQ(MenuUpgradePanel::FormatValue(1.5), "1.5");
  EXPECT_EQ(MenuUpgradePanel::FormatValue(20), "20");
}

TEST_F(CastleUpgradeTest, BuyingTakesTheExactPriceOrOpensTheNotEnoughGoldWindow) {
  // One coin short of the price and exactly the price, the two sides of the limit.
  for (const int coins : {299, 300}) {
    SCOPED_TRACE(coins);
    StartWith([coins](Profile& p) { p.Coins = coins; });
    Click(building("Barracs"));
    ASSERT_TRUE(Shown(ui().BuildingUpgradeContainer));
    EXPECT_EQ(ui().selectedBuilding, BuildingType::Barracs);
    Click(*Child(*ui().BuildingUpgradeContainer, "BuyButton"));
    Play(0.5f);
    const bool bought = coins >= 300;
    EXPECT_EQ(ui().negOpen, !bought);
    EXPECT_EQ(Shown(ui().BuildingNEGContainer), !bought);
    // 299 coins stay untouched, 300 go down to 0.
    EXPECT_EQ(res().Coins(), coins - (bought ? 300 : 0));
    EXPECT_EQ(res().UpgradingBarracs(), bought);
    EXPECT_EQ(Shown(ui().BarracsUpgradeDust), bought);
    EXPECT_EQ(Shown(ui().BuildingUpgradeContainer), !bought);  // a purchase closes the windows
    EXPECT_EQ(SoundCount("coins"), bought ? 1 : 0);
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    // The file must agree with memory in both cases, so a purchase has to be saved by now.
    EXPECT_EQ(saved->Coins, res().Coins());
    EXPECT_EQ(saved->UpgradingBarracs, bought);
    // Ends this round's game before the next StartWith writes a new profile and starts up again.
    world.reset();
  }
}

TEST_F(CastleUpgradeTest, ThePriceIsTheOneOfTheLevelAtTheMomentOfBuying) {
  StartWith([](Profile& p) { p.Coins = 400; });
  ui().OpenBuildingUpgrade(BuildingType::Barracs);
  // The 400 coins cover this price but not the 600 of the following level, so a purchase at the
  // price read on opening would go through and fail the checks below.
  ASSERT_EQ(panel().Cost, 300);
  // The level moves on while the panel is open (a speed-up, another device's copy): the next level costs 600.
  res().SetBarracsLevel(1);
  panel().BuyUpgrade();
  EXPECT_TRUE(ui().negOpen);
  EXPECT_EQ(res().Coins(), 400);
  EXPECT_FALSE(res().UpgradingBarracs());
}

TEST_F(CastleUpgradeTest, TheNotEnoughGoldWindowsWayToTheShopClosesTheUpgradeWindowToo) {
  StartWith([](Profile& p) { p.Coins = 10; });
  Click(building("Barracs"));
  Click(*Child(*ui().BuildingUpgradeContainer, "BuyButton"));
  ASSERT_TRUE(ui().negOpen);
  Click(*Child(*ui().BuildingNEGContainer, "Shop"));
  // Time for both windows to close and for the menu to move to the shop.
  Play(1.0f);
  EXPECT_FALSE(ui().negOpen);
  EXPECT_FALSE(ui().buildingUpgradeOpen);
  EXPECT_FALSE(Shown(ui().BuildingUpgradeContainer));
  EXPECT_EQ(MenuUIController::Instance->openPanel, MenuUIController::kShop);
}

TEST_F(CastleUpgradeTest, ADisabledBuildingCountsThePressButOpensNothing) {
  StartWith([](Profile&) {});
  auto* gold = building("GoldMine").GetComponent<CastleBuilding>();
  // Switched off on the component itself; the press still reaches the building and is reported as
  // an event, but no log line or window follows.
  gold->isEnabled = false;
  Click(building("GoldMine"));
  EXPECT_FALSE(ui().buildingUpgradeOpen);
  EXPECT_FALSE(Logged("Gold mine clicked"));
  // The counterpart: an enabled building gives both the log line and the event.
  Click(building("Barracs"));
  EXPECT_TRUE(Logged("Barracs clicked"));
  const auto events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "upgrade_gold_mine_click"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "upgrade_barracs_click"), events.end());
}

TEST_F(CastleUpgradeTest, AnUpgradeCompletesAtTheFirstCheckAfterItsWaitWithItsSound) {
  // The two buildings announce completion with different clips, so each is checked with its own.
  const struct {
    BuildingType type;
    const char* name;
    const char* sound;
  } cases[] = {{BuildingType::Barracs, "Barracs", "menu upgrade complete"},
               {BuildingType::ArcherTower, "ArcherTower", "menu upgrade"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith([](Profile& p) { p.Coins = 1000; });
    Click(building(c.name));
    Click(*Child(*ui().BuildingUpgradeContainer, "BuyButton"));
    // Counted just before the wait, so that only a clip played by the completion makes the
    // difference of one.
    const int soundsBefore = SoundCount(c.sound);
    // A 3-second wait plus the second the countdown hides: never more than 0:00:03 on the cloud.
    Play(1.0f);
    EXPECT_EQ(TextOf(dust(c.type).timerText), "0:00:03");
    const float took = PlayUntil([&] { return !BuildingState::Upgrading(res(), c.type); }, 6.0f);
    // Bought a second ago: the first check at which less than a second is left comes 3 to 4 s after buying.
    EXPECT_GE(took, 1.9f);
    // The 3 to 4 seconds after buying, less the one already played, are 2 to 3; each bound is a
    // tenth wider to leave room for the frame steps. The lower bound also catches the -1 of a
    // timeout.
    EXPECT_LE(took, 3.1f);
    EXPECT_EQ(BuildingState::Level(res(), c.type), 1);
    EXPECT_EQ(SoundCount(c.sound), soundsBefore + 1);
    Play(0.5f);
    EXPECT_FALSE(Shown(c.type == BuildingType::Barracs ? ui().BarracsUpgradeDust : ui().ArcherTowerUpgradeDust));
    EXPECT_TRUE(Shown(c.type == BuildingType::Barracs ? MenuUIController::Instance->BarracsBuildingLvl1
                                                      : MenuUIController::Instance->ArcherTowerBuildingLvl1));
    // Both levels start at 0, so a sum of 1 in the file means that one building rose by one level
    // and the other did not move.
    EXPECT_EQ(Saved()->BarracsLevel + Saved()->ArcherTowerLevel, 1);
    world.reset();
  }
}

TEST_F(CastleUpgradeTest, ThePanelSellsNoLevelWhileThatBuildingsUpgradeRuns) {
  // Enough coins for several levels, so the refusal below can only come from the running upgrade.
  StartWith([](Profile& p) { p.Coins = 2000; });
  Click(building("Barracs"));
  Click(*Child(*ui().BuildingUpgradeContainer, "BuyButton"));
  Play(0.5f);
  ui().OpenBuildingUpgrade(BuildingType::Barracs);
  EXPECT_EQ(TextOf(panel().buyCostText), MenuUpgradePanel::kUpgradingText);
  EXPECT_FALSE(panel().buyBtn->interactable);
  panel().BuyUpgrade();  // a press that gets through anyway
  // 2000 less a single price of 300: the second attempt charged nothing.
  EXPECT_EQ(res().Coins(), 1700);
  EXPECT_EQ(res().BarracsLevel(), 0);
}

TEST_F(CastleUpgradeTest, TheTimeTextPadsMinutesAndSecondsButNotHours) {
  // 3661 is one hour, one minute and one second. 36000 shows that the hours grow to two digits by
  // themselves, while a single-digit hour gets no leading zero.
  const std::pair<int, const char*> cases[] = {{3661, "1:01:01"}, {59, "0:00:59"}, {60, "0:01:00"},
                                               {0, "0:00:00"},    {36000, "10:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(UpgradeDustController::FormatTime(seconds), text) << seconds;
}

TEST_F(CastleUpgradeTest, ASkipCostsACrystalPerStartedTwelveSecondsAndNothingOnceDue) {
  // The seconds are divided by 12 and rounded up: 12 cost 1, 13 already cost 2, 60 cost 5 and 61
  // cost 6. Zero and a time already past are free.
  const std::pair<int, int> cases[] = {{1, 1}, {12, 1}, {13, 2}, {60, 5}, {61, 6}, {0, 0}, {-3, 0}};
  for (const auto& [seconds, price] : cases) EXPECT_EQ(UpgradeDustController::SkipPrice(seconds), price) << seconds;
}

// Adds a start that ends with the speed-up window open over a running barracks upgrade, so the
// tests differ only in the crystals they hold.
class CastleSpeedUpTest : public CastleUpgradeTest {
 protected:
  // A barracks upgrade from level 1 (a 61-second wait) running for two seconds, the skip pressed.
  void StartSkip(int crystals) {
    StartWith([crystals](Profile& p) {
      // Exactly the price of barracks level 2, so the purchase goes through.
      p.Coins = 600;
      p.Crystals = crystals;
      p.BarracsLevel = 1;
    });
    Click(building("Barracs"));
    Click(*Child(*ui().BuildingUpgradeContainer, "BuyButton"));
    Play(2.0f);
    // The button on the cloud only opens the speed-up window; crystals are paid by the button
    // inside that window.
    Click(*Child(*ui().BarracsUpgradeDust, "BarracsSkipButton"));
  }
};

TEST_F(CastleSpeedUpTest, SkippingPaysTheCrystalsAndCompletesAtOnce) {
  StartSkip(10);
  ASSERT_TRUE(ui().speedUpOpen);
  // 58 / 12 and 59 / 12 are both a little under 5 and round up to it, so the text does not depend
  // on which second is showing.
  EXPECT_EQ(TextOf(ui().BuildingSpeedUpCostText), "5");  // 58 or 59 seconds left
  EXPECT_TRUE(Shown(ui().BuildingSpeedUpBarracsImage));
  EXPECT_FALSE(Shown(ui().BuildingSpeedUpArcherImage));
  GameObject& skip = *Child(*ui().BuildingSpeedUpContainer, "SpeedUpButton");
  Click(skip);
  // The level is there right after the click, with no wait for the next one-second check.
  EXPECT_EQ(res().BarracsLevel(), 2);
  EXPECT_FALSE(res().UpgradingBarracs());
  EXPECT_EQ(res().Crystals(), 5);
  EXPECT_EQ(SoundCount("crystals"), 1);
  // The window is closing: a second press charges nothing.
  ui().TrySpeedUp();
  // Still the 10 crystals less the price of 5, so the extra call took nothing.
  EXPECT_EQ(res().Crystals(), 5);
  Play(0.5f);
  EXPECT_FALSE(ui().speedUpOpen);
  EXPECT_EQ(Saved()->Crystals, 5);
  EXPECT_EQ(Saved()->BarracsLevel, 2);
}

TEST_F(CastleSpeedUpTest, TooFewCrystalsOpenTheNotEnoughCrystalsWindowAndChangeNothing) {
  // One crystal short of the price of 5.
  StartSkip(4);
  Click(*Child(*ui().BuildingSpeedUpContainer, "SpeedUpButton"));
  EXPECT_TRUE(ui().necOpen);
  EXPECT_TRUE(Shown(ui().BuildingNECContainer));
  EXPECT_EQ(res().Crystals(), 4);
  EXPECT_TRUE(res().UpgradingBarracs());
  EXPECT_EQ(res().BarracsLevel(), 1);
}

TEST_F(CastleSpeedUpTest, ASpeedUpAfterTheUpgradeCompletedChargesNothing) {
  StartSkip(10);
  // The upgrade completes on its own while the window is open: the check closes the window.
  BuildingState::SetTimeToUnlock(res(), BuildingType::Barracs, DateTime::UtcNow());
  // A little more than the one second between checks, so at least one check falls into it and
  // finds the upgrade due.
  Play(1.1f);
  EXPECT_EQ(res().BarracsLevel(), 2);
  // Called directly, as a press would arrive that was made just before the window closed.
  ui().TrySpeedUp();
  EXPECT_EQ(res().Crystals(), 10);
}

TEST_F(CastleUpgradeTest, AnUpgradeThatFellDueWhileTheGameWasClosedCompletesAtTheFirstCheck) {
  // Taken before the clock moves on: the upgrade falls due 61 seconds after the start time and the
  // game starts at 120, so it is 59 seconds overdue.
  const DateTime due = DateTime::UtcNow().AddSeconds(61);
  Clock::Advance(TimeSpan::FromMinutes(2));  // the game starts again two minutes later
  StartWith([due](Profile& p) {
    p.BarracsLevel = 1;
    p.UpgradingBarracs = true;
    p.TimeToUnlockBarracs = due;
  });
  EXPECT_EQ(res().BarracsLevel(), 2);
  EXPECT_FALSE(res().UpgradingBarracs());
  EXPECT_FALSE(Shown(ui().BarracsUpgradeDust));
}

TEST_F(CastleUpgradeTest, TheDeviceClockMovedForwardOrBackNeverStretchesAWait) {
  StartWith([](Profile& p) {
    p.Coins = 600;
    p.BarracsLevel = 1;
  });
  // Starts the wait directly, without going through the panel's buy button.
  ui().StartUpgrade(BuildingType::Barracs);
  Play(1.0f);
  // A day back: the wait stays at most its full 61 seconds.
  Clock::Advance(TimeSpan::FromDays(-1));
  Play(1.0f);
  // Without a limit the remaining time would be a day and about a minute, since the due time was
  // set by the clock before it was moved.
  EXPECT_LE(BuildingState::SecondsRemaining(res(), BuildingType::Barracs), 61.0);
  EXPECT_LE(dust(BuildingType::Barracs).secondsToUnlock, 61);
  const float took = PlayUntil([this] { return !res().UpgradingBarracs(); }, 70.0f);
  // The wait was cut to its full length and runs down from there, so it must take about a minute:
  // neither cut short by the jump nor stretched by it.
  EXPECT_GT(took, 55.0f);
  EXPECT_LE(took, 62.0f);
  // Forward: the next check completes it.
  ui().StartUpgrade(BuildingType::ArcherTower);
  Play(1.0f);
  Clock::Advance(TimeSpan::FromMinutes(5));
  EXPECT_LE(PlayUntil([this] { return !res().UpgradingArcherTower(); }, 1.1f), 1.1f);
  // Returns 0 at once when the upgrade is already done and -1 when it does not finish, so this is
  // the line that catches a timeout.
  EXPECT_GE(PlayUntil([this] { return !res().UpgradingArcherTower(); }, 1.1f), 0.0f);
  EXPECT_EQ(res().ArcherTowerLevel(), 1);
}

TEST_F(CastleUpgradeTest, TheOneSecondCheckSavesOnlyWhenSomethingChanged) {
  StartWith([](Profile&) {});
  // The deleted file serves as the probe: it can only be back if something saved in the meantime.
  LocalSave::Delete();
  Play(5.0f);
  EXPECT_FALSE(LocalSave::Exists());
  ui().StartUpgrade(BuildingType::Barracs);
  // Deleted again after the start, so a save made by the start itself does not count and the file
  // has to come from the completion.
  LocalSave::Delete();
  // Longer than the 3 to 4 seconds that the first barracks upgrade takes.
  Play(5.0f);
  ASSERT_TRUE(LocalSave::Exists());  // the completion saved
  EXPECT_EQ(Saved()->BarracsLevel, 1);
}

TEST_F(CastleUpgradeTest, BuildingLevelsBeyondThePriceTablesAreClampedWithALogLine) {
  StartWith([](Profile& p) {
    p.BarracsLevel = 7;
    p.HeroTowerLevel = 3;
  });
  // The written 7 comes back as 2 and the hero tower's 3 as 1, the highest level of each building.
  EXPECT_EQ(res().BarracsLevel(), 2);
  EXPECT_EQ(res().HeroTowerLevel(), 1);
  // The profile's reader keeps every field within its range and says so.
  const auto& lines = Log::Lines();
  // Compares only the end of the line, so whatever the reader puts in front of the message does
  // not matter.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
    return l.text.ends_with("impossible value clamped: BarracsLevel 7 -> 2");
  }));
  ui().OpenBuildingUpgrade(BuildingType::Barracs);
  EXPECT_EQ(TextOf(panel().buyCostText), "Max");
}

TEST_F(CastleUpgradeTest, ABarracksBoughtInTheCastleOpensTheTowerUpgradeInTheNextBattle) {
  StartWith([](Profile& p) { p.Coins = 300; });
  Click(building("Barracs"));
  Click(*Child(*ui().BuildingUpgradeContainer, "BuyButton"));
  // PlayUntil gives -1 if the upgrade does not finish in five seconds, which the lower bound turns
  // into a failure.
  ASSERT_GE(PlayUntil([this] { return !res().UpgradingBarracs(); }, 5.0f), 0.0f);
  EXPECT_EQ(SoundCount("menu upgrade complete"), 1);

  // Goes straight to the first level without the map; the barracks level is carried into the
  // battle by the game's own resources.
  flow().LoadGameplayAtLevel(0);
  ASSERT_GE(PlayUntil([] { return GameplayManager::Instance && GameplayManager::Instance->LevelReady &&
                                  !GameplayManager::Instance->paused; }, 20.0f), 0.0f);
  Tower* tower = nullptr;
  for (GameObject* child : GameplayManager::Instance->levelInst->children())
    if (child->CompareTag("Friendly tower")) tower = child->GetComponent<Tower>();
  ASSERT_TRUE(tower);
  const float before = tower->genRate;
  // Gives the tower as many units as tw1Cost, so a lack of soldiers does not stand in the way of
  // the upgrade.
  tower->unitCount = GameplayManager::Instance->costs.tw1Cost;
  tower->OpenUpgradeWheel();
  Play(0.5f);
  ASSERT_TRUE(Shown(tower->TowerUpgradeButton)) << "the barracks at level 1 lets towers upgrade";
  tower->TowerUpgradeButton->GetComponent<UpgradeTower>()->OnClick();
  Play(0.1f);
  EXPECT_EQ(tower->towerLevel, 1);
  // genRate is the time per soldier, so a smaller value is faster: going from 1.2 to 0.6 would
  // mean going from 0.83 to 1.67 soldiers a second.
  EXPECT_FLOAT_EQ(tower->genRate, before / 2.0f);  // twice the soldiers a second
}

}  // namespace
