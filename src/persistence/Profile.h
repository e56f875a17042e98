#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/XmlPlayerSettings.h"
#include "platform/time/DateTime.h"

// The player's progress. A new record holds zero values (0, false, the zero date, no lists, no texts);
// XmlSaver::CreateEmptyProfile gives a new player's values.
class Profile {
 public:
  // Star lists are shared objects: GameResources hands the same list to the profile, so changes made in
  // place reach the profile. None means the list does not exist.
  using StarList = std::shared_ptr<std::vector<bool>>;

  // No stored form of a real profile comes near this (a few kilobytes); a larger file or cloud text is
  // refused before it is parsed.
  static constexpr std::size_t kMaxStoredBytes = 1u << 20;
  // The longest e-mail address there can be (RFC 5321).
  static constexpr std::size_t kMaxEmailBytes = 254;
  // The regular levels the game ships, set once by the content at start-up; 0 while unknown (then the
  // star lists are not cut to it).
  static inline std::size_t LevelCount = 0;

  bool Tut1Finished = false;
  bool Tut2Finished = false;
  bool Tut3Finished = false;
  bool MenuTutFinished = false;
  XmlPlayerSettings SettingsInfo;
  StarList Star1InLevels;
  StarList Star2InLevels;
  StarList Star3InLevels;
  std::int32_t LevelReached = 0;
  std::int32_t GoldMineLevel = 0;
  std::int32_t CrystalMineLevel = 0;
  std::int32_t BarracsLevel = 0;
  std::int32_t ArcherTowerLevel = 0;
  std::int32_t HeroTowerLevel = 0;
  std::int32_t MageTowerLevel = 0;
  DateTime TimeToUnlockBarracs{};
  DateTime TimeToUnlockArcherTower{};
  DateTime TimeToUnlockGoldMine{};
  DateTime TimeToUnlockCrystalMine{};
  DateTime TimeToUnlockMageTower{};
  DateTime TimeToUnlockHeroTower{};
  bool UpgradingBarracs = false;
  bool UpgradingArcherTower = false;
  bool UpgradingGoldMine = false;
  bool UpgradingCrystalMine = false;
  bool UpgradingMageTower = false;
  bool UpgradingHeroTower = false;
  std::int32_t Coins = 0;
  std::int32_t Crystals = 0;
  std::int32_t SpentStars = 0;
  bool FirstLoad = false;
  std::optional<std::string> Email;  // none: no e-mail at all (an empty text is a value)
  bool TermsAccepted = false;
  std::optional<std::string> LastPlayed;  // a stamp of DateConverter

  // The one list of members, in stored order; the binary and the XML forms both walk it.
  // `visit(name, member...)` gets the same member of every record passed.
  template <class Visitor, class... Records>
  static void VisitMembers(Visitor&& visit, Records&... r) {
    visit("Tut1Finished", r.Tut1Finished...);
    visit("Tut2Finished", r.Tut2Finished...);
    visit("Tut3Finished", r.Tut3Finished...);
    visit("MenuTutFinished", r.MenuTutFinished...);
    visit("SettingsInfo", r.SettingsInfo...);
    visit("Star1InLevels", r.Star1InLevels...);
    visit("Star2InLevels", r.Star2InLevels...);
    visit("Star3InLevels", r.Star3InLevels...);
    visit("LevelReached", r.LevelReached...);
    visit("GoldMineLevel", r.GoldMineLevel...);
    visit("CrystalMineLevel", r.CrystalMineLevel...);
    visit("BarracsLevel", r.BarracsLevel...);
    visit("ArcherTowerLevel", r.ArcherTowerLevel...);
    visit("HeroTowerLevel", r.HeroTowerLevel...);
    visit("MageTowerLevel", r.MageTowerLevel...);
    visit("TimeToUnlockBarracs", r.TimeToUnlockBarracs...);
    visit("TimeToUnlockArcherTower", r.TimeToUnlockArcherTower...);
    visit("TimeToUnlockGoldMine", r.TimeToUnlockGoldMine...);
    visit("TimeToUnlockCrystalMine", r.TimeToUnlockCrystalMine...);
    visit("TimeToUnlockMageTower", r.TimeToUnlockMageTower...);
    visit("TimeToUnlockHeroTower", r.TimeToUnlockHeroTower...);
    visit("UpgradingBarracs", r.UpgradingBarracs...);
    visit("UpgradingArcherTower", r.UpgradingArcherTower...);
    visit("UpgradingGoldMine", r.UpgradingGoldMine...);
    visit("UpgradingCrystalMine", r.UpgradingCrystalMine...);
    visit("UpgradingMageTower", r.UpgradingMageTower...);
    visit("UpgradingHeroTower", r.UpgradingHeroTower...);
    visit("Coins", r.Coins...);
    visit("Crystals", r.Crystals...);
    visit("SpentStars", r.SpentStars...);
    visit("FirstLoad", r.FirstLoad...);
    visit("Email", r.Email...);
    visit("TermsAccepted", r.TermsAccepted...);
    visit("LastPlayed", r.LastPlayed...);
  }

  // Member by member; star lists compare by content (two missing lists are equal).
  bool operator==(const Profile& other) const;
  // The members that differ, by name, for test and log messages.
  std::vector<std::string> Differences(const Profile& other) const;
  // A copy with star lists of its own.
  Profile Clone() const;
  // The shortest of the three star lists (a missing list counts as empty).
  std::size_t StarLevels() const;

  // Mends what no game could have written: a missing star list becomes an empty one, a list longer than
  // the shipped levels is cut to them, building levels go into their tables' range, negative coins,
  // crystals and spent stars become 0, a sound level that is not a number from 0 to 1 is put into that
  // range (1 when it is not a number), an e-mail that is not UTF-8 or too long becomes "empty" (the
  // cloud copy is then off, the progress stays), and a level reached that is below 0 or more than one
  // beyond the star lists is moved to the nearest possible value. Returns one line per change
  // ("BarracsLevel -3 -> 0"), none when the record was sound.
  std::vector<std::string> ClampImpossibleValues();
};
