/*
 * Shows a regular level's number, flag and stars from LevelButtonState and starts the level on a
 * press. The look is refreshed at Start and on each returnToMenu event, so a level just won shows
 * its new state when the player comes back.
 */
#include "menu_ui/map/RegularLevelButton.h"

#include <string>

#include "services/GameFlow.h"
#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "menu_ui/map/LevelButtonState.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents;
using ZEK::FirebaseAnalytics::LogType;
using ZEK::FirebaseAnalytics::Suffix;

namespace {
// The event belongs to the class, so its listeners outlast the buttons unless cleared.
const bool kReset = StaticReset::Add([] { RegularLevelButton::levelSelected.Clear(); });
}  // namespace

void RegularLevelButton::Start() {
  returnToMenu_ = GameFlow::returnToMenu.Subscribe([this] { UpdateState(); });
  UpdateState();
}

// The handler captures this and must not outlive the button.
void RegularLevelButton::OnDestroy() { GameFlow::returnToMenu.Unsubscribe(returnToMenu_); }

void RegularLevelButton::UpdateState() {
  if (Label) Label->text = std::to_string(levelNo);
  const LevelButtonState state = LevelButtonState::For(levelNo);
  // Locked and current levels share the incomplete flag; only the button's interactable setting
  // tells them apart.
  if (gameObject().childCount() > 0)
    if (auto* flag = gameObject().GetChild(0)->GetComponent<Image>()) flag->sprite = state.complete() ? CompleteFlag : IncompleteFlag;
  if (StarContainer) {
    StarContainer->SetActive(state.complete());
    // Extra children beyond the third are left alone, and a container with fewer is accepted.
    for (int s = 0; s < 3 && s < StarContainer->childCount(); ++s)
      StarContainer->GetChild(s)->SetActive(state.complete() && state.stars[static_cast<std::size_t>(s)]);
  }
  if (auto* button = gameObject().GetComponent<Button>()) button->interactable = state.enabled();
}

void RegularLevelButton::SelectLevel() {
  // Logged under the number the player sees, "lv_7" for level 7, while the load below takes index
  // 6.
  FirebaseAnalyticsEvents::LogDependentEvent("lv_" + std::to_string(levelNo), LogType::Regular_Or_Ftu, Suffix::_click, true);
  levelSelected.Invoke();
  if (GameFlow::Current) GameFlow::Current->LoadGameplayAtLevel(levelNo - 1);
}
