#include "menu_ui/UIManager.h"

#include "flow/GameManager.h"
#include "menu_ui/CrystalCounter.h"
#include "menu_ui/GoldCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
const bool kReset = StaticReset::Add([] {
  UIManager::Instance = nullptr;
  UIManager::UILocked = false;
  UIManager::UIOpen = false;
});

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void UIManager::Awake() {
  if (!ClaimInstance(Instance, *this)) return;
}

void UIManager::OnDestroy() {
  ReleaseInstance(Instance, *this);
}

void UIManager::UpdateStats() {
  if (GoldCounter::Instance) GoldCounter::Instance->UpdateGoldCount();
  if (CrystalCounter::Instance) CrystalCounter::Instance->UpdateCrystalCount();
}

void UIManager::UpdateStatBarColor(StatBarColor color) {
  if (StatBarBackground) StatBarBackground->color = color == StatBarColor::MENU ? statBarMenuColor : statBarGameColor;
}

void UIManager::OpenEndGamePannel(bool win, int coins, int levelNo) {
  UIOpen = true;
  const std::string level = levelNo < 0 ? std::string("Tutorial") : "Level " + std::to_string(levelNo + 1);
  const std::string line = level + (win ? ": victory" : ": defeat") + (coins > 0 ? ", +" + std::to_string(coins) + " coins" : "");
  Log::Info(line);
  Show(EndGameDimm, true);
  if (EndGameText) {
    EndGameText->text = line;
    EndGameText->gameObject().SetActive(true);
  }
  const int lastLevel = (GameManager::Instance ? GameManager::Instance->NumberOfLevels : 0) - 1;
  const bool tutorial = levelNo < 0;
  Show(TutEndButtons, tutorial);
  Show(WinGameButtons, !tutorial && win && levelNo < lastLevel);
  Show(WinGameButtonsLastLevel, !tutorial && win && levelNo >= lastLevel);
  Show(LoseGameButtons, !tutorial && !win);
}

void UIManager::CloseEndGamePannels() {
  UIOpen = false;
  for (const Ref<GameObject>* window :
       {&EndGameDimm, &WinGameButtons, &WinGameButtonsLastLevel, &LoseGameButtons, &TutEndButtons})
    Show(*window, false);
  if (EndGameText) EndGameText->gameObject().SetActive(false);
}
