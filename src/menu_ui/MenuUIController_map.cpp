// The level map's refresh and scroll position.
#include "menu_ui/MenuUIController.h"
#include "menu_ui/map/BossLevelButton.h"
#include "menu_ui/map/RegularLevelButton.h"
#include "persistence/GameResources.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace {
// Prefers the scroll view's assigned content and falls back to its first child. Null means there
// is no map to work on, and both callers then stop.
GameObject* MapContent(const Ref<ScrollView>& scroll) {
  if (!scroll) return nullptr;
  if (RectTransform* content = scroll->content.get()) return &content->gameObject();
  return scroll->gameObject().childCount() > 0 ? scroll->gameObject().GetChild(0) : nullptr;
}

// Searches direct children only, through the interface that regular and boss buttons share, so
// either kind can mark the tile.
bool HoldsLevel(const GameObject& tile, int levelNo) {
  for (const GameObject* child : tile.children())
    if (const auto* button = child->GetComponent<iLevelSelectButton>(); button && button->LevelNo() == levelNo) return true;
  return false;
}
}  // namespace

void MenuUIController::UpdateMap() {
  GameObject* content = MapContent(MapContainerScroll);
  if (!content) return;
  for (GameObject* tile : content->children())
    for (GameObject* child : tile->children()) {
      // The tag selects which component is asked for; a child with neither tag, or without the
      // matching component, is left alone.
      if (child->CompareTag("Level select button")) {
        if (auto* button = child->GetComponent<RegularLevelButton>()) button->UpdateState();
      } else if (child->CompareTag("Boss level button")) {
        if (auto* button = child->GetComponent<BossLevelButton>()) button->UpdateState();
      }
    }
}

// Works from the container's tile count and the visible height, taken from the viewport or else
// from the scroll view itself. With 10 tiles of 600 and a view 1200 high it gives 600 * 7.5 - 600
// = 3900.
float MenuUIController::MapBasePosition() const {
  const int tiles = MapTilesContainer ? MapTilesContainer->childCount() : 0;
  const RectTransform* view =
      MapContainerScroll ? (MapContainerScroll->viewport ? MapContainerScroll->viewport.get()
                                                         : MapContainerScroll->gameObject().GetComponent<RectTransform>())
                         : nullptr;
  const float viewHeight = view ? view->size().y : 0.0f;
  return mapTilesRowSize * (static_cast<float>(tiles) - 2.5f) - viewHeight * 0.5f;
}

void MenuUIController::SetMapPosition() {
  if (!MapTilesContainer) return;
  const int current = (GameResources::Instance ? GameResources::Instance->LevelReached() : 0) + 1;
  // Counts up by one per tile, from the last tile towards the top. If the level is on tile 9 of
  // 10, a ends at -2 and the content goes to 3900 + 1200 = 5100, which is that tile's centre at
  // 5700 less half the view. The search stops at tile 1, so a level not found gives tile 1's
  // position.
  int a = -3;
  for (int t = MapTilesContainer->childCount(); t > 1;) {
    --t;
    const bool found = HoldsLevel(*MapTilesContainer->GetChild(t), current);
    ++a;
    if (found) break;
  }
  // Without a scroll view the tile container itself is moved.
  auto* content = MapContainerScroll ? MapContainerScroll->content.get() : MapTilesContainer->GetComponent<RectTransform>();
  if (!content) return;
  content->anchoredPosition = {0.0f, MapBasePosition() - mapTilesRowSize * static_cast<float>(a)};
  // The first and last tiles scroll no further than the map's own edges.
  if (MapContainerScroll) MapContainerScroll->ClampContent();
}

// The level to play next is the highest reached plus one: with 4 reached, the button numbered 5 is
// looked for. Without GameResources it looks for level 1.
RectTransform* MenuUIController::CurrentLevelButton() const {
  GameObject* content = MapContent(MapContainerScroll);
  if (!content) return nullptr;
  const int current = (GameResources::Instance ? GameResources::Instance->LevelReached() : 0) + 1;
  for (GameObject* tile : content->children())
    for (GameObject* child : tile->children())
      if (const auto* button = child->GetComponent<iLevelSelectButton>(); button && button->LevelNo() == current)
        return child->GetComponent<RectTransform>();
  return nullptr;
}
