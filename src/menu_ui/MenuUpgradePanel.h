#pragma once
#include <string>
#include <vector>

#include "menu_ui/BuildingType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Animator;
class Button;
class Text;

// The panel inside the building upgrade window: the next level's title, its gold price, what it changes
// (old value and new value), or the building's maximum level; and the buy button.
class MenuUpgradePanel : public Component {
 public:
  static inline Event buildingUpgraded;

  // --- set with the scene: picture i shows the building at level i + 1 ---------------------------
  std::vector<Ref<GameObject>> GoldMine, CrystalMine, Barracs, ArcherTower, MageTower, HeroTower;
  Ref<Animator> anim;
  Ref<Button> buyBtn;
  Ref<GameObject> buyCoin;
  Ref<Text> buyCostText;
  Ref<Text> upgradeName;
  Ref<GameObject> upgradeEffect1, upgradeEffect2;
  Ref<Text> upgradeEffect1Desc, upgradeEffect1NumOld, upgradeEffect1NumNew;
  Ref<Text> upgradeEffect2Desc, upgradeEffect2NumOld, upgradeEffect2NumNew;
  Ref<GameObject> upgradeEffect1Full, upgradeEffect2Full;
  Ref<Text> upgradeEffect1FullDesc, upgradeEffect1FullVal, upgradeEffect2FullDesc, upgradeEffect2FullVal;

  // --- run time ----------------------------------------------------------------------------------
  BuildingType buildingType = BuildingType::Barracs;
  int Cost = 0;

  // What the price label reads while the building's upgrade runs, and for a building that does nothing
  // yet; the buy button is off in both.
  static constexpr const char* kUpgradingText = "Upgrading";
  static constexpr const char* kNotYetText = "Coming soon";

  void SetUpPanel(BuildingType type);
  void BuyUpgrade();
  void TrySpeedUp();
  // Hides pictures 0 and 1 of a building.
  void HidePictures(BuildingType type);

  // A value in its shortest decimal form: 10, 1.5, 0.83.
  static std::string FormatValue(double value);
  // 1 / value, rounded to two decimals with halves to even: 1.2 gives 0.83, 10000 gives 0.
  static std::string FormatInverse(float value);

 private:
  // The pictures of one building, by type.
  std::vector<Ref<GameObject>>& Pictures(BuildingType type);
};
