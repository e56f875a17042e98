#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Button;
class Text;

// The menu's list of levels as plain buttons, one per playable level: the levels won so far and the
// next one can be started, later ones stay locked. Refreshes itself whenever the game returns to the
// menu.
class MenuLevelList : public Component {
 public:
  static constexpr int kColumns = 4;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void UpdateState();
  const std::vector<Ref<Button>>& buttons() const { return buttons_; }

 private:
  void Build();

  std::vector<Ref<Button>> buttons_;
  std::vector<Ref<Text>> labels_;
  Event::Token returnToMenu_ = 0;
};
