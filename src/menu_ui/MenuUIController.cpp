/*
 * Slides one container between the shop, castle and map views and keeps the menu's pictures and
 * level buttons current. Start launches a first-frame routine that subscribes to the game events
 * and draws the castle once the saved resources are ready. A tab click goes through SwitchTo,
 * which sets openPanel and starts MoveTo, and the transitioning flag turns further switches away
 * until MoveTo clears it.
 */
#include "menu_ui/MenuUIController.h"

#include <algorithm>

#include "services/GameFlow.h"
#include "menu_ui/MenuUpgradePanel.h"
#include "persistence/GameResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace {
const bool kReset = StaticReset::Add([] {
  MenuUIController::Instance = nullptr;
  MenuUIController::OnMovementFinished.Clear();
});

constexpr Vec3 kOpenTabScale{1.2f, 1.2f, 1.0f};
constexpr Vec3 kTabScale{1.0f, 1.0f, 1.0f};
}  // namespace

void MenuUIController::Awake() {
  if (!ClaimInstance(Instance, *this)) return;
}

void MenuUIController::Start() { StartRoutine(FirstFrameCRTN()); }

void MenuUIController::OnDestroy() {
  GameFlow::returnToMenu.Unsubscribe(returnToMenu_);
  MenuUpgradePanel::buildingUpgraded.Unsubscribe(buildingUpgraded_);
  UnsubscribeTutorial();
  ReleaseInstance(Instance, *this);
}

Routine MenuUIController::FirstFrameCRTN() {
  returnToMenu_ = GameFlow::returnToMenu.Subscribe([this] { UpdateMap(); });
  buildingUpgraded_ = MenuUpgradePanel::buildingUpgraded.Subscribe([this] { SetUpBuildings(); });
  transitioning = false;
  openPanel = kCastle;
  // SetUpPictures does nothing without GameResources, so the first drawing waits until the
  // resources exist and report their setup as finished.
  co_await WaitUntil([] { return GameResources::Instance && GameResources::Instance->setupFinished; });
  SetUpBuildings();
}

void MenuUIController::ClickedShop() { SwitchTo(kShop); }
void MenuUIController::ClickedCastle() { SwitchTo(kCastle); }
void MenuUIController::ClickedMap() {
  SwitchTo(kMap);
  // Runs even when SwitchTo returned early, so the tutorial hears of the click with the map
  // already open or a slide in progress.
  TutMapClicked();
}

void MenuUIController::SwitchTo(int view) {
  if (transitioning || openPanel == view) return;
  transitioning = true;
  openPanel = view;
  const Ref<Button> tabs[] = {ShopBtn, CastleBtn, MapBtn};
  // The loop index is compared with view, so the order of tabs must follow the Panel values 0, 1
  // and 2, as must the order of ends below.
  for (int i = 0; i < 3; ++i)
    if (Button* tab = tabs[i].get()) tab->gameObject().transform.localScale = i == view ? kOpenTabScale : kTabScale;
  if (Button* tab = tabs[view].get()) {
    GameObject& o = tab->gameObject();
    if (o.parent()) o.SetSiblingIndex(o.parent()->childCount() - 1);
  }
  if (view == kMap) {
    if (MapContainerScroll) MapContainerScroll->StopMovement();
    SetMapPosition();
  }
  const Vec3 ends[] = {shopPosition, castlePosition, mapPosition};
  StartRoutine(MoveTo(ends[view]));
}

// A transition time of zero or less has nothing to ease along: the container jumps to the end.
Routine MenuUIController::MoveTo(Vec3 end) {
  RectTransform* panels = PanelsContainer ? PanelsContainer->GetComponent<RectTransform>() : nullptr;
  if (panels) {
    const Vec2 start = panels->anchoredPosition;
    const Vec2 to{end.x, end.y};
    if (transitionTime <= 0.0f) panels->anchoredPosition = to;
    for (float elapsed = 0.0f; transitionTime > 0.0f && elapsed < transitionTime;) {
      elapsed += Time::deltaTime;
      // The last step can overshoot: with a transitionTime of 0.4 and elapsed at 0.41 the ratio is
      // 1.025. The clamp keeps the container from passing its end.
      const float f = std::clamp(movement.Evaluate(elapsed / transitionTime), 0.0f, 1.0f);
      if (PanelsContainer) panels->anchoredPosition = start + (to - start) * f;
      co_await NextFrame();
      // The container can be destroyed during the wait, which would leave panels dangling. Leaving
      // the loop still reaches the reset of transitioning.
      if (!PanelsContainer) break;
    }
  }
  // Cleared before the event, so a listener can start another switch at once.
  transitioning = false;
  OnMovementFinished.Invoke();
}
