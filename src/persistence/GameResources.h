#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/time/DateTime.h"

class Profile;

// The run-time copy of the player's progress and the holder of every balancing table. Each setter of a
// persisted value also writes the loaded profile; no setter saves (callers ask XmlSaver to).
class GameResources : public Component {
 public:
  using StarList = std::shared_ptr<std::vector<bool>>;

  static inline GameResources* Instance = nullptr;
  // For code that needs the balancing tables or the progress; see RequireInstance.
  static GameResources& Get() { return RequireInstance(Instance, "GameResources"); }

  // Balancing tables, indexed by a level; built by the start-up routine.
  std::vector<int> UnitCap;
  std::vector<float> UnitGenRates;
  std::vector<float> ArcherRanges;
  std::vector<float> ArcherFireRates;
  std::vector<float> GoldGenRates;
  std::vector<float> CrystalGenRates;
  std::vector<int> WaitToUnlockBuildingUpgrade;
  std::vector<int> BarracsCost;
  std::vector<int> ArcherCost;
  std::vector<int> MageCost;
  std::vector<int> GoldMineCost;
  std::vector<int> CrystalMineCost;
  std::vector<int> HeroTowerCost;

  bool setupFinished = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

// A getter and a setter per persisted value; the setter also writes the loaded profile.
#define TH_PROPERTY(Type, Name)              \
  Type Name() const { return Name##_; }      \
  void Set##Name(Type value);
  TH_PROPERTY(bool, Sound)
  TH_PROPERTY(bool, Music)
  TH_PROPERTY(float, SoundLevel)
  TH_PROPERTY(float, MusicLevel)
  TH_PROPERTY(int, Coins)
  TH_PROPERTY(int, Crystals)
  TH_PROPERTY(int, SpentStars)
  TH_PROPERTY(int, LevelReached)
  TH_PROPERTY(bool, Tut1Finished)
  TH_PROPERTY(bool, Tut2Finished)
  TH_PROPERTY(bool, Tut3Finished)
  TH_PROPERTY(bool, MenuTutFinished)
  TH_PROPERTY(StarList, Star1InLevels)
  TH_PROPERTY(StarList, Star2InLevels)
  TH_PROPERTY(StarList, Star3InLevels)
  TH_PROPERTY(int, BarracsLevel)
  TH_PROPERTY(int, ArcherTowerLevel)
  TH_PROPERTY(int, MageTowerLevel)
  TH_PROPERTY(int, GoldMineLevel)
  TH_PROPERTY(int, CrystalMineLevel)
  TH_PROPERTY(int, HeroTowerLevel)
  TH_PROPERTY(DateTime, TimeToUnlockBarracs)
  TH_PROPERTY(DateTime, TimeToUnlockArcherTower)
  TH_PROPERTY(DateTime, TimeToUnlockGoldMine)
  TH_PROPERTY(DateTime, TimeToUnlockCrystalMine)
  TH_PROPERTY(DateTime, TimeToUnlockMageTower)
  TH_PROPERTY(DateTime, TimeToUnlockHeroTower)
  TH_PROPERTY(bool, UpgradingBarracs)
  TH_PROPERTY(bool, UpgradingArcherTower)
  TH_PROPERTY(bool, UpgradingGoldMine)
  TH_PROPERTY(bool, UpgradingCrystalMine)
  TH_PROPERTY(bool, UpgradingMageTower)
  TH_PROPERTY(bool, UpgradingHeroTower)
  TH_PROPERTY(std::string, LastPlayed)
  TH_PROPERTY(bool, FirstLoad)
#undef TH_PROPERTY

  bool TermsAccepted() const { return TermsAccepted_; }

  // Coins and crystals change by an amount through these: the sum stops at the ends of the 32-bit
  // range instead of wrapping round (a balance near the top plus a reward stays at the top).
  void AddCoins(int amount);
  void AddCrystals(int amount);
  static int SaturatingAdd(int value, int amount);

  // Copies the loaded profile's values (the start-up's copy). Called again when the player keeps the
  // cloud copy, so that what the game shows and saves is that copy everywhere at once.
  void CopyProfile();

  bool Pause() const { return Pause_; }
  void SetPause(bool value);

  // Stars won in all levels, less those spent; computed on every read.
  int Stars() const;

 private:
  Routine StartUp();

  static Profile* LoadedProfile();

  bool Sound_ = false, Music_ = false;
  float SoundLevel_ = 0.0f, MusicLevel_ = 0.0f;
  int Coins_ = 0, Crystals_ = 0, SpentStars_ = 0, LevelReached_ = 0;
  bool Tut1Finished_ = false, Tut2Finished_ = false, Tut3Finished_ = false, MenuTutFinished_ = false;
  StarList Star1InLevels_, Star2InLevels_, Star3InLevels_;
  int BarracsLevel_ = 0, ArcherTowerLevel_ = 0, MageTowerLevel_ = 0, GoldMineLevel_ = 0, CrystalMineLevel_ = 0,
      HeroTowerLevel_ = 0;
  DateTime TimeToUnlockBarracs_{}, TimeToUnlockArcherTower_{}, TimeToUnlockGoldMine_{}, TimeToUnlockCrystalMine_{},
      TimeToUnlockMageTower_{}, TimeToUnlockHeroTower_{};
  bool UpgradingBarracs_ = false, UpgradingArcherTower_ = false, UpgradingGoldMine_ = false,
       UpgradingCrystalMine_ = false, UpgradingMageTower_ = false, UpgradingHeroTower_ = false;
  std::string LastPlayed_;
  bool TermsAccepted_ = false, FirstLoad_ = false;
  bool Pause_ = false;
};
