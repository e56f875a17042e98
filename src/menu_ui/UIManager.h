#pragma once
#include "platform/core/Component.h"

class Text;

// The menu's windows and the stat bar. The battle opens the end-of-battle window through it.
class UIManager : public Component {
 public:
  static inline UIManager* Instance = nullptr;
  static inline bool UILocked = false;

  Ref<Text> EndGameText;  // the end-of-battle result line

  void Awake() override;
  void OnDestroy() override;

  void OpenSettings();
  void CloseSettings();
  void UpdateStats();
  void OpenEndGamePannel(bool win, int coins, int levelNo);
};
