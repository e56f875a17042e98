/*
 * Fills the upgrade window for one building and sells its next level. SetUpPanel remembers the
 * building and reads its level, price and effect values from GameResources, then shows either the
 * next level or the maximum-level view. BuyUpgrade works on the remembered building, so SetUpPanel
 * has to run first for the right one to be sold. It checks the state again, takes the gold, saves,
 * and hands the upgrade to UIManager.
 */
#include "menu_ui/MenuUpgradePanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "services/AudioManager.h"
#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "menu_ui/BuildingState.h"
#include "menu_ui/GoldCounter.h"
#include "menu_ui/UIManager.h"
#include "persistence/GameResources.h"
#include "persistence/XmlSaver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/core/Compat.h"

using ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents;
using ZEK::FirebaseAnalytics::LogType;
using ZEK::FirebaseAnalytics::Suffix;

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// One row of what an upgrade changes: its label and the value by level.
struct EffectRow {
  const char* label = nullptr;
  std::vector<double> values;
  bool inverse = false;  // shown as 1 / value (a rate per second from seconds per item)

  std::string At(int level) const {
    // The values are indexed by level, with element 0 for the unbuilt building. A level outside
    // the table gives an empty text instead of a read past the end.
    if (level < 0 || level >= static_cast<int>(values.size())) return "";
    const double v = values[static_cast<std::size_t>(level)];
    // A table of seconds per item is turned into items per second: 4 seconds shows as 0.25.
    return inverse ? MenuUpgradePanel::FormatInverse(static_cast<float>(v)) : MenuUpgradePanel::FormatValue(v);
  }
};

// Copies a table of any numeric type into doubles, so that whole numbers and fractions can share
// one row type.
template <typename T>
EffectRow Row(const char* label, const std::vector<T>& values, bool inverse = false) {
  return {label, std::vector<double>(values.begin(), values.end()), inverse};
}

struct PanelTexts {
  const char* titlePrefix;
  const char* maxTitle;
  std::vector<EffectRow> rows;
};

// The first row goes to the panel's effect 1 and the second to effect 2, so a third would not be
// shown. Buildings without rows get both effect blocks hidden.
PanelTexts TextsFor(const GameResources& res, BuildingType type) {
  switch (type) {
    case BuildingType::GoldMine:
      return {"Gold Mine Lvl ", "Gold Mine Lvl Max", {Row("Gold Gen Rate:", res.GoldGenRates)}};
    case BuildingType::CrystalMine:
      return {"Crystal Mine Lvl ", "Crystal Mine Lvl Max", {Row("Crystal Gen Rate:", res.CrystalGenRates)}};
    case BuildingType::Barracs:
      return {"Barracs Lvl ", "Barracs Lvl Max",
              {Row("Unit Gen Rate:", res.UnitGenRates, true), Row("Unit Cap:", res.UnitCap)}};
    case BuildingType::ArcherTower:
      return {"Archer Tower Lvl ", "Archer Tower Lvl Max",
              {Row("Attack Speed:", res.ArcherFireRates, true), Row("Range:", res.ArcherRanges)}};
    case BuildingType::MageTower:
      return {"Mage Tower Lvl ", "Mage Tower Lvl Max", {}};
    case BuildingType::HeroTower:
      return {"Hall of Heroes Lvl ", "Hero Tower Lvl Max", {}};
  }
  return {"", "", {}};
}
}  // namespace

std::string MenuUpgradePanel::FormatValue(double value) {
  char buffer[32];
  // The shortest text that reads back as the same single-precision number: 1.2f shows as 1.2.
  const auto result = compat::ToCharsShortest(buffer, buffer + sizeof buffer, static_cast<float>(value));
  return std::string(buffer, result.ptr);
}

// Scaling by 100 before rounding keeps two decimals: 8 gives 12.5, which rounds to the even 12 and
// shows as 0.12.
std::string MenuUpgradePanel::FormatInverse(float value) {
  // nearbyint rounds halves to even in the default rounding mode.
  return FormatValue(std::nearbyint(100.0 / static_cast<double>(value)) / 100.0);
}

// Returns the scene's own list by reference, not a copy. HeroTower leaves the switch to reach the
// final return, which also covers a value outside the enum.
std::vector<Ref<GameObject>>& MenuUpgradePanel::Pictures(BuildingType type) {
  switch (type) {
    case BuildingType::GoldMine: return GoldMine;
    case BuildingType::CrystalMine: return CrystalMine;
    case BuildingType::Barracs: return Barracs;
    case BuildingType::ArcherTower: return ArcherTower;
    case BuildingType::MageTower: return MageTower;
    case BuildingType::HeroTower: break;
  }
  return HeroTower;
}

// The size test lets a building have fewer than two pictures, or none.
void MenuUpgradePanel::HidePictures(BuildingType type) {
  auto& pictures = Pictures(type);
  for (std::size_t i = 0; i < 2 && i < pictures.size(); ++i) Show(pictures[i], false);
}

void MenuUpgradePanel::SetUpPanel(BuildingType type) {
  // One panel serves all buildings, so the pictures of whichever was shown before must go first.
  for (BuildingType each : BuildingState::kAll) HidePictures(each);
  // Kept for BuyUpgrade, which takes no building of its own.
  buildingType = type;
  const GameResources* res = GameResources::Instance;
  if (!res) return;
  const int level = BuildingState::Level(*res, type);
  const int maxLevel = BuildingState::MaxLevel(*res, type);
  const PanelTexts texts = TextsFor(*res, type);
  auto& pictures = Pictures(type);
  const auto showPicture = [&](int index) {
    if (index >= 0 && index < static_cast<int>(pictures.size())) Show(pictures[static_cast<std::size_t>(index)], true);
  };
  const std::size_t rows = texts.rows.size();
  if (level >= maxLevel) {
    // Picture i shows level i + 1, so the index is held to maxLevel - 1: at level 2 of 2, picture
    // 1 is shown.
    showPicture(std::min(level, maxLevel - 1));
    SetText(upgradeName, texts.maxTitle);
    SetText(buyCostText, "Max");
    Show(buyCoin, false);
    if (buyBtn) buyBtn->interactable = false;
    Show(upgradeEffect1, false);
    Show(upgradeEffect2, false);
    if (rows > 0) {
      SetText(upgradeEffect1FullDesc, texts.rows[0].label);
      // At the maximum there is no new value to compare with, so the full rows show the current
      // one alone.
      SetText(upgradeEffect1FullVal, texts.rows[0].At(level));
    }
    if (rows > 1) {
      SetText(upgradeEffect2FullDesc, texts.rows[1].label);
      SetText(upgradeEffect2FullVal, texts.rows[1].At(level));
    }
    Show(upgradeEffect1Full, rows > 0);
    Show(upgradeEffect2Full, rows > 1);
    return;
  }
  // The same numbering makes this the picture of the level on offer: at level 0, picture 0 shows
  // level 1.
  showPicture(level);
  // Prices are indexed by the level being left: going from level 1 to 2 costs element 1. The
  // branch above has already dealt with level >= maxLevel.
  Cost = BuildingState::Costs(*res, type)[static_cast<std::size_t>(level)];
  // A level is not sold twice while its upgrade runs, and a building that does nothing yet is not sold.
  const bool upgrading = BuildingState::Upgrading(*res, type);
  const bool forSale = BuildingState::HasEffect(type) && !upgrading;
  // Three outcomes: the price when for sale, the upgrading text while an upgrade runs, and the
  // not-yet text for a building without effect. A running upgrade wins over the missing effect.
  SetText(buyCostText, forSale ? std::to_string(Cost) : upgrading ? kUpgradingText : kNotYetText);
  if (buyBtn) buyBtn->interactable = forSale;
  Show(buyCoin, forSale);
  SetText(upgradeName, texts.titlePrefix + std::to_string(level + 1));
  if (rows > 0) {
    SetText(upgradeEffect1Desc, texts.rows[0].label);
    SetText(upgradeEffect1NumOld, texts.rows[0].At(level));
    // The old and new values are neighbours in the table: at level 1 they are elements 1 and 2.
    SetText(upgradeEffect1NumNew, texts.rows[0].At(level + 1));
  }
  if (rows > 1) {
    SetText(upgradeEffect2Desc, texts.rows[1].label);
    SetText(upgradeEffect2NumOld, texts.rows[1].At(level));
    SetText(upgradeEffect2NumNew, texts.rows[1].At(level + 1));
  }
  Show(upgradeEffect1, rows > 0);
  Show(upgradeEffect2, rows > 1);
  // The maximum-level view may have been shown for the previous building, so its rows are switched
  // off here, just as that branch switches off the old and new pair.
  Show(upgradeEffect1Full, false);
  Show(upgradeEffect2Full, false);
}

// Each check returns before anything is changed, and the gold is taken before the upgrade is
// started.
void MenuUpgradePanel::BuyUpgrade() {
  GameResources* res = GameResources::Instance;
  if (!res) return;
  const int level = BuildingState::Level(*res, buildingType);
  // Repeats the conditions that switch the button off, because the state may have changed since
  // the panel was filled.
  if (level >= BuildingState::MaxLevel(*res, buildingType) || !BuildingState::HasEffect(buildingType) ||
      BuildingState::Upgrading(*res, buildingType))
    return;
  // The price is read once, now, from the table: what the check compares is what is charged.
  const int price = BuildingState::Costs(*res, buildingType)[static_cast<std::size_t>(level)];
  if (res->Coins() < price) {
    if (UIManager::Instance) UIManager::Instance->OpenNEG();
    return;
  }
  // If the gold cannot be removed the purchase stops here, so no upgrade starts unpaid.
  if (!GoldCounter::Instance || !GoldCounter::Instance->RemoveGold(price)) return;
  FirebaseAnalyticsEvents::LogDependentEvent(std::string("upgrade_") + BuildingState::Key(buildingType) + "_confirm",
                                             LogType::RegularOnly, Suffix::_click, false);
  if (AudioManager::Instance) {
    AudioManager::Instance->Play("coins");
    AudioManager::Instance->Play("menu upgrade");
  }
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
  if (UIManager::Instance) {
    UIManager::Instance->CloseAllOpenWindows();
    UIManager::Instance->StartUpgrade(buildingType);
  }
}

void MenuUpgradePanel::TrySpeedUp() {
  if (UIManager::Instance) UIManager::Instance->TrySpeedUp();
}
