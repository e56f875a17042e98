#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Text;

// The coins balance on the stat bar. Adding and removing saves the profile.
class GoldCounter : public Component {
 public:
  static inline GoldCounter* Instance = nullptr;

  Ref<Text> Counter;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateGoldCount();
  void AddGold(int amount);
  // False, changing nothing, when the balance is short of the amount.
  bool RemoveGold(int amount);

 private:
  Event::Token secondToken_ = 0;
};
