/*
 * Shows the coin balance, which itself lives in GameResources, and changes it on request, saving
 * after each change. Awake claims the shared Instance, Start subscribes to the one-second event,
 * and OnDestroy gives both up.
 */
#include "menu_ui/GoldCounter.h"

#include "menu_ui/UIManager.h"
#include "persistence/GameResources.h"
#include "persistence/XmlSaver.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Text.h"

namespace {
// Initialising this constant is what registers the reset of Instance.
const bool kReset = StaticReset::Add([] { GoldCounter::Instance = nullptr; });
}  // namespace

void GoldCounter::Awake() {
  // A counter that does not get the claim must not be kept across scene loads.
  if (!ClaimInstance(Instance, *this)) return;
  gameObject().dontDestroyOnLoad = true;
}

// The balance also changes outside the counter (rewards, purchases, the castle's mines): it is shown
// afresh every second.
void GoldCounter::Start() {
  UpdateGoldCount();
  secondToken_ = UIManager::secondPassed.Subscribe([this] { UpdateGoldCount(); });
}

void GoldCounter::OnDestroy() {
  // The subscribed lambda holds this pointer, so it must go before the counter does.
  UIManager::secondPassed.Unsubscribe(secondToken_);
  ReleaseInstance(Instance, *this);
}

void GoldCounter::UpdateGoldCount() {
  if (Counter && GameResources::Instance) Counter->text = std::to_string(GameResources::Instance->Coins());
}

void GoldCounter::AddGold(int amount) {
  if (!GameResources::Instance) return;
  GameResources::Instance->AddCoins(amount);
  // Saving comes after the balance change so that the new amount is the one saved.
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
  UpdateGoldCount();
}

bool GoldCounter::RemoveGold(int amount) {
  // The test precedes the change and the save, so a refusal does neither; a balance equal to the
  // amount passes.
  if (!GameResources::Instance || GameResources::Instance->Coins() < amount) return false;
  GameResources::Instance->AddCoins(-amount);
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
  UpdateGoldCount();
  return true;
}
