#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Text;

// Tells the player what the saver could not tell on its own: a short line over the game when a save
// failed (it is tried again at the next save request, and the line goes once one succeeds), and a
// refreshed stat bar when the kept profile was replaced by the cloud copy. Builds its own look on its
// object, a canvas above every menu, so it stays whatever the menus look like.
class SaveToast : public Component {
 public:
  static constexpr float kShownSeconds = 6.0f;  // real seconds: a paused battle still shows it

  void Start() override;
  void OnDestroy() override;

  // The line shown now; empty while hidden.
  const std::string& shownText() const { return shown_; }
  static std::string MessageFor(const std::string& why);

 private:
  void Show(const std::string& line);
  void Hide();
  Routine HideLater(int showing);

  Ref<GameObject> window_;
  Ref<Text> label_;
  std::string shown_;
  int showing_ = 0;  // counts the lines shown, so an old timer does not hide a newer line
  Event::Token failed_ = 0, recovered_ = 0, replaced_ = 0;
};
