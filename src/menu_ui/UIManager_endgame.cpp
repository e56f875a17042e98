// The end-of-battle window: a second after the battle's end the dimmer and the victory or defeat
// panel come up; on a paid win the coins won count up and the coins burst; then the follow-up buttons.
#include <algorithm>
#include <string>

#include "services/GameFlow.h"
#include "menu_ui/UIManager.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Child 1 of the victory panel, the coins won; its child 0 holds the number.
GameObject* CoinsWon(const Ref<GameObject>& victory) {
  return victory && victory->childCount() > 1 ? victory->GetChild(1) : nullptr;
}

Text* CoinsWonLabel(GameObject* coinsWon) {
  return coinsWon && coinsWon->childCount() > 0 ? coinsWon->GetChild(0)->GetComponent<Text>() : nullptr;
}
}  // namespace

void UIManager::OpenEndGamePannel(bool win, int wonCoins, int levelNo) {
  const std::string level = levelNo < 0 ? std::string("Tutorial") : "Level " + std::to_string(levelNo + 1);
  Log::Info(level + (win ? ": victory" : ": defeat") + (wonCoins > 0 ? ", +" + std::to_string(wonCoins) + " coins" : ""));
  endGameOpen = true;
  StopRoutine(endGameRoutine_);
  endGameRoutine_ = StartRoutine(OpenEndGamePannelCRTN(win, wonCoins, levelNo));
}

Routine UIManager::OpenEndGamePannelCRTN(bool win, int wonCoins, int levelNo) {
  co_await WaitForSeconds(1.0f);
  Show(EndGameDimm, true);
  GameObject* coinsWon = CoinsWon(VictoryPanel);
  if (coinsWon) coinsWon->SetActive(false);
  if (win) {
    Show(VictoryPanel, true);
    if (levelNo >= 0 && wonCoins > 0) {
      co_await WaitForSeconds(0.5f);
      coinsWon = CoinsWon(VictoryPanel);
      if (coinsWon) coinsWon->SetActive(true);
      UpdateStats();
      // The number counts up to the coins won over the next half second.
      for (float t = 0.0f; t < 0.5f; t += Time::deltaTime) {
        if (Text* label = CoinsWonLabel(CoinsWon(VictoryPanel)))
          label->text = std::to_string(std::clamp(static_cast<int>(static_cast<float>(wonCoins) * t / 0.5f), 0, wonCoins));
        co_await NextFrame();
      }
      if (Text* label = CoinsWonLabel(CoinsWon(VictoryPanel))) label->text = std::to_string(wonCoins);
      if (ParticleEffect* burst = WinCoinsParticles.get()) {
        if (burst->isPlaying()) burst->Stop();
        burst->Play();
      }
    }
  } else {
    Show(DefeatPanel, true);
  }
  co_await WaitForSeconds(0.3f);
  if (levelNo == -1) {
    Show(WinGameButtons, false);
    Show(WinGameButtonsLastLevel, false);
    Show(LoseGameButtons, false);
    Show(TutEndButtons, true);
  } else if (win) {
    const int last = (GameFlow::Current ? GameFlow::Current->NumberOfLevels : 0) - 1;
    Show(WinGameButtonsLastLevel, levelNo >= last);
    Show(WinGameButtons, levelNo < last);
    Show(LoseGameButtons, false);
  } else {
    Show(WinGameButtons, false);
    Show(WinGameButtonsLastLevel, false);
    Show(LoseGameButtons, true);
  }
}

void UIManager::CloseEndGamePannels() {
  StopRoutine(endGameRoutine_);
  endGameOpen = false;
  for (const Ref<GameObject>* window : {&EndGameDimm, &VictoryPanel, &DefeatPanel, &WinGameButtons,
                                        &WinGameButtonsLastLevel, &LoseGameButtons, &TutEndButtons})
    Show(*window, false);
}
