#pragma once
#include <memory>

#include "menu_ui/map/iLevelSelectButton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Sprite;
class Text;

// A regular level's button on the map: its number on a flag, the flag's picture (done or not) on the
// image of the button's first child, and the three stars of a done level.
class RegularLevelButton : public Component, public iLevelSelectButton {
 public:
  static inline Event levelSelected;

  // Set with the scene.
  int levelNo = 1;
  Ref<Text> Label;
  std::shared_ptr<const Sprite> CompleteFlag, IncompleteFlag;
  Ref<GameObject> StarContainer;  // children 0, 1, 2: the first, second and third star

  int LevelNo() const override { return levelNo; }
  void UpdateState() override;
  void SelectLevel() override;

  void Start() override;
  void OnDestroy() override;

 private:
  Event::Token returnToMenu_ = 0;
};
