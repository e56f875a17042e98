/*
 * Writes the shop's offer on its label and carries out the trade, taking the crystals first and
 * adding the gold only once that succeeded.
 */
#include "menu_ui/ShopController.h"

#include <string>

#include "menu_ui/CrystalCounter.h"
#include "menu_ui/GoldCounter.h"
#include "menu_ui/UIManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

void ShopController::Start() {
  if (OfferLabel)
    OfferLabel->text = std::to_string(crystalsPerTrade) + " crystals for " + std::to_string(coinsPerTrade) + " coins";
}

bool ShopController::TradeCrystalsForCoins() {
  // Both counters are checked before anything is taken; with only the crystal counter present, the
  // player would pay and get no coins.
  if (!CrystalCounter::Instance || !GoldCounter::Instance) return false;
  if (!CrystalCounter::Instance->RemoveCrystals(crystalsPerTrade)) {
    if (UIManager::Instance) UIManager::Instance->OpenNEC();
    return false;
  }
  // Adding the gold saves the profile, the crystals taken with it.
  GoldCounter::Instance->AddGold(coinsPerTrade);
  Log::Info("Shop: " + std::to_string(crystalsPerTrade) + " crystals traded for " + std::to_string(coinsPerTrade) + " coins");
  return true;
}
