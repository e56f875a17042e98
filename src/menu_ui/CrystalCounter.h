#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Text;

// The crystals balance on the stat bar. Adding and removing leaves saving to the caller.
class CrystalCounter : public Component {
 public:
  static inline CrystalCounter* Instance = nullptr;

  Ref<Text> Counter;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateCrystalCount();
  void AddCrystals(int amount);
  // False, changing nothing, when the balance is short of the amount.
  bool RemoveCrystals(int amount);

 private:
  Event::Token secondToken_ = 0;
};
