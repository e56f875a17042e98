/*
 * Holds the player's progress, currency and settings for the running game and keeps them in step
 * with the loaded profile. StartUp waits for the loader and a chosen profile, CopyProfile fills
 * the fields through the setters, and setupFinished then marks them as usable. After that a setter
 * changes both the field and the profile in memory; nothing here writes to disk. The audio manager
 * pulls its settings through a callback installed in Awake.
 */
#include "persistence/GameResources.h"

#include <algorithm>
#include <cstdint>

#include "services/AudioManager.h"
#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "persistence/Profile.h"
#include "persistence/XmlLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"

namespace {
const bool kReset = StaticReset::Add([] { GameResources::Instance = nullptr; });
}  // namespace

// A borrowed pointer, null until a profile is chosen. Use it at once and do not store it, since
// the loader owns the profile and may replace it.
Profile* GameResources::LoadedProfile() { return XmlLoader::profile().get(); }

// Each persisted property mirrors the profile member of the same name.
#define TH_SETTER(Type, Name, Member)                   \
  void GameResources::Set##Name(Type value) {           \
    Name##_ = value;                                    \
    if (Profile* p = LoadedProfile()) p->Member = value; \
  }
// With no profile loaded, a setter changes the field alone, and CopyProfile later overwrites that
// value with the profile's.
TH_SETTER(bool, Sound, SettingsInfo.Sound)
TH_SETTER(bool, Music, SettingsInfo.Music)
TH_SETTER(float, SoundLevel, SettingsInfo.SoundLevel)
TH_SETTER(float, MusicLevel, SettingsInfo.MusicLevel)
TH_SETTER(int, Coins, Coins)
TH_SETTER(int, Crystals, Crystals)
TH_SETTER(int, SpentStars, SpentStars)
TH_SETTER(bool, Tut1Finished, Tut1Finished)
TH_SETTER(bool, Tut2Finished, Tut2Finished)
TH_SETTER(bool, Tut3Finished, Tut3Finished)
TH_SETTER(bool, MenuTutFinished, MenuTutFinished)
TH_SETTER(StarList, Star1InLevels, Star1InLevels)
TH_SETTER(StarList, Star2InLevels, Star2InLevels)
TH_SETTER(StarList, Star3InLevels, Star3InLevels)
TH_SETTER(int, BarracsLevel, BarracsLevel)
TH_SETTER(int, ArcherTowerLevel, ArcherTowerLevel)
TH_SETTER(int, MageTowerLevel, MageTowerLevel)
TH_SETTER(int, GoldMineLevel, GoldMineLevel)
TH_SETTER(int, CrystalMineLevel, CrystalMineLevel)
TH_SETTER(int, HeroTowerLevel, HeroTowerLevel)
TH_SETTER(DateTime, TimeToUnlockBarracs, TimeToUnlockBarracs)
TH_SETTER(DateTime, TimeToUnlockArcherTower, TimeToUnlockArcherTower)
TH_SETTER(DateTime, TimeToUnlockGoldMine, TimeToUnlockGoldMine)
TH_SETTER(DateTime, TimeToUnlockCrystalMine, TimeToUnlockCrystalMine)
TH_SETTER(DateTime, TimeToUnlockMageTower, TimeToUnlockMageTower)
TH_SETTER(DateTime, TimeToUnlockHeroTower, TimeToUnlockHeroTower)
TH_SETTER(bool, UpgradingBarracs, UpgradingBarracs)
TH_SETTER(bool, UpgradingArcherTower, UpgradingArcherTower)
TH_SETTER(bool, UpgradingGoldMine, UpgradingGoldMine)
TH_SETTER(bool, UpgradingCrystalMine, UpgradingCrystalMine)
TH_SETTER(bool, UpgradingMageTower, UpgradingMageTower)
TH_SETTER(bool, UpgradingHeroTower, UpgradingHeroTower)
TH_SETTER(std::string, LastPlayed, LastPlayed)
TH_SETTER(bool, FirstLoad, FirstLoad)
#undef TH_SETTER

void GameResources::SetLevelReached(int value) {
  // CopyProfile comes through here too, so loading a profile at level 10 or above also clears the
  // first-time flag.
  LevelReached_ = value;
  if (Profile* p = LoadedProfile()) p->LevelReached = value;
  // Ten levels in, the first-time experience is over.
  if (value >= 10) ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents::FirstTimeExperience = false;
}

// Resuming sets the time scale to 1, whatever it was before the pause.
void GameResources::SetPause(bool value) {
  Pause_ = value;
  Time::timeScale = value ? 0.0f : 1.0f;
  Log::Info(std::string("pause: ") + (value ? "True" : "False"));
}

int GameResources::SaturatingAdd(int value, int amount) {
  // Added in 64 bits, because int overflow is undefined: 2147483000 plus 1000 is 2147484000, which
  // is clamped to 2147483647. Only the range of int is enforced, so 5 plus -8 gives -3.
  const std::int64_t sum = std::int64_t{value} + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

void GameResources::AddCoins(int amount) { SetCoins(SaturatingAdd(Coins_, amount)); }
void GameResources::AddCrystals(int amount) { SetCrystals(SaturatingAdd(Crystals_, amount)); }

// Counted afresh on each call, so stars set in place in the lists are seen. A missing list counts
// as no stars: 3, 2 and 1 won with 4 spent leaves 2.
int GameResources::Stars() const {
  int won = 0;
  for (const StarList& list : {Star1InLevels_, Star2InLevels_, Star3InLevels_})
    if (list)
      for (bool star : *list) won += star ? 1 : 0;
  return won - SpentStars_;
}

void GameResources::Awake() {
  if (!ClaimInstance(Instance, *this, DuplicateGoes::Object)) {
    gameObject().dontDestroyOnLoad = true;
    return;
  }
  gameObject().dontDestroyOnLoad = true;
  // The audio manager reads the player's settings from here once they are loaded.
  AudioManager::SettingsSource = [] {
    // Looks up the instance at call time instead of capturing this one. Until setup has finished
    // the audio manager gets default settings, not fields that are still unfilled.
    const GameResources* r = Instance;
    if (!r || !r->setupFinished) return AudioSettings{};
    return AudioSettings{r->Sound(), r->Music(), r->SoundLevel(), r->MusicLevel()};
  };
}

void GameResources::OnDestroy() {
  // A duplicate being destroyed must not clear the live instance or its audio callback.
  if (Instance == this) {
    Instance = nullptr;
    AudioManager::SettingsSource = nullptr;
  }
}

void GameResources::Start() { StartRoutine(StartUp()); }

Routine GameResources::StartUp() {
  // The loader is looked up again on each check, so it may appear after this component starts.
  co_await WaitWhile([] { return !XmlLoader::Instance || !XmlLoader::Instance->FinishedLoading(); });
  // Loading can finish before a save is chosen, so the profile needs a wait of its own.
  co_await WaitWhile([] { return !XmlLoader::profile(); });
  CopyProfile();
  SetPause(false);
  // Set only after the copy, because the audio callback trusts the fields once this is true.
  setupFinished = true;
  co_await NextFrame();
}

void GameResources::CopyProfile() {
  if (!XmlLoader::profile()) return;
  // Reads come from a snapshot, since the setters write back into the loaded profile while the
  // copy runs.
  const Profile p = *XmlLoader::profile();
  SetLevelReached(p.LevelReached);
  SetTut1Finished(p.Tut1Finished);
  SetTut2Finished(p.Tut2Finished);
  SetTut3Finished(p.Tut3Finished);
  SetMenuTutFinished(p.MenuTutFinished);
  // The lists themselves, not copies: changes made in place reach the profile.
  SetStar1InLevels(XmlLoader::profile()->Star1InLevels);
  SetStar2InLevels(XmlLoader::profile()->Star2InLevels);
  SetStar3InLevels(XmlLoader::profile()->Star3InLevels);
  SetBarracsLevel(p.BarracsLevel);
  SetArcherTowerLevel(p.ArcherTowerLevel);
  SetMageTowerLevel(p.MageTowerLevel);
  SetGoldMineLevel(p.GoldMineLevel);
  SetCrystalMineLevel(p.CrystalMineLevel);
  SetHeroTowerLevel(p.HeroTowerLevel);
  // The costs, like the waits, caps, ranges and rates below, are fixed tables that do not come
  // from the profile; editing them changes the balance for existing players too.
  BarracsCost = {300, 600};
  ArcherCost = {500, 800};
  MageCost = {2500};
  GoldMineCost = {4000};
  CrystalMineCost = {5000};
  HeroTowerCost = {3000};
  SetTimeToUnlockBarracs(p.TimeToUnlockBarracs);
  SetTimeToUnlockArcherTower(p.TimeToUnlockArcherTower);
  SetUpgradingBarracs(p.UpgradingBarracs);
  SetUpgradingArcherTower(p.UpgradingArcherTower);
  WaitToUnlockBuildingUpgrade = {3, 60, 3600};
  SetSound(p.SettingsInfo.Sound);
  SetMusic(p.SettingsInfo.Music);
  SetSoundLevel(p.SettingsInfo.SoundLevel);
  SetMusicLevel(p.SettingsInfo.MusicLevel);
  UnitCap = {20, 30, 40};
  ArcherRanges = {0.0f, 4.0f, 5.0f};
  ArcherFireRates = {10000.0f, 2.0f, 1.5f};
  UnitGenRates = {1.2f, 0.6f, 0.4f};
  GoldGenRates = {0.0f, 10.0f, 20.0f};
  CrystalGenRates = {0.0f, 1.0f, 2.0f};
  SetSpentStars(p.SpentStars);
  SetCoins(p.Coins);
  SetCrystals(p.Crystals);
  // These two fields are assigned directly, so nothing is written back to the profile for them.
  TermsAccepted_ = p.TermsAccepted;
  FirstLoad_ = p.FirstLoad;
  // A profile with no last-played value gives an empty string, which the setter also stores in the
  // profile.
  SetLastPlayed(p.LastPlayed.value_or(""));
}
