#pragma once
#include "platform/core/Component.h"

class Text;

// The shop view's one offer: a fixed number of crystals traded for a fixed number of coins. Short of
// crystals, the not-enough-crystals window opens and nothing changes. No real money is involved.
class ShopController : public Component {
 public:
  // Set with the scene (from the tunables).
  int crystalsPerTrade = 10;
  int coinsPerTrade = 100;
  Ref<Text> OfferLabel;

  void Start() override;
  // True when the trade went through.
  bool TradeCrystalsForCoins();
};
