#include "content/MenuTutorialView.h"

#include <string>

#include "content/UiKit.h"
#include "menu_ui/Barracs.h"
#include "menu_ui/CutoutHole.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/MenuUpgradePanel.h"
#include "menu_ui/UIManager.h"
#include "menu_ui/ZEK_CutoutMaskUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {
// Over the windows (50) so that a prompt can point into one; under the loading screen (100).
constexpr int kLayerOrder = 60;
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Color kLightDim{0.0f, 0.0f, 0.0f, 0.3f};
constexpr Color kPanelColor{0.09f, 0.12f, 0.2f, 0.95f};
constexpr Color kTitleColor{1.0f, 0.86f, 0.3f, 1.0f};
constexpr float kPanelWidth = 940.0f;

GameObject& AddStep(GameObject& overlay, const char* name) {
  GameObject& step = overlay.world().CreateObject(name, &overlay);
  RectTransform::Of(step).Stretch();
  step.SetActive(false);
  return step;
}

// A dimmed screen with a hole that follows `target`. A blocking dim takes every press outside the
// hole; a light one only shades the screen and lets every press through.
CutoutHole& AddHole(GameObject& step, RectTransform* target, Mask::Shape shape, bool blocking) {
  GameObject& o = step.world().CreateObject("Hole", &step);
  RectTransform::Of(o);
  auto& holeImage = o.AddComponent<Image>();
  holeImage.raycastTarget = false;
  auto& mask = o.AddComponent<Mask>();
  mask.shape = shape;
  mask.showMaskGraphic = false;
  auto& hole = o.AddComponent<CutoutHole>();
  hole.target = target;
  GameObject& dim = o.world().CreateObject("Dim", &o);
  // Larger than any screen around any hole.
  RectTransform::Of(dim).Place({0.5f, 0.5f}, {8000.0f, 8000.0f}, {0, 0});
  auto& cutout = dim.AddComponent<ZEK_CutoutMaskUI>();
  cutout.color = blocking ? kDim : kLightDim;
  cutout.raycastTarget = blocking;
  hole.Follow();
  return hole;
}

// The prompt's panel: a title on top and, below it, a few words (none for a one-line prompt), its
// middle at `anchor` of the screen. `room` is kept free at the panel's bottom (for a button).
GameObject& AddPanel(GameObject& step, Vec2 anchor, float height, const std::string& title, const std::string& body,
                     float room = 0.0f) {
  Image& panel = UiKit::AddImage(step, "Panel", anchor, {kPanelWidth, height}, {0, 0}, kPanelColor);
  panel.raycastTarget = false;
  // A one-line prompt's title sits in the middle; otherwise at the top, the words below it.
  Text& heading = body.empty() ? UiKit::AddLabel(panel.gameObject(), "Title", {0.5f, 0.5f}, {880, 80}, {0, 0}, 50, title)
                               : UiKit::AddLabel(panel.gameObject(), "Title", {0.5f, 1.0f}, {880, 80}, {0, -25}, 50, title);
  heading.bold = true;
  heading.color = kTitleColor;
  heading.raycastTarget = false;
  if (!body.empty()) {
    const float textHeight = height - 125.0f - room;
    Text& text = UiKit::AddLabel(panel.gameObject(), "Text", {0.5f, 1.0f}, {880, textHeight}, {0, -110}, 38, body);
    text.wrap = true;
    text.raycastTarget = false;
  }
  return panel.gameObject();
}

RectTransform* RectOf(GameObject* o) { return o ? o->GetComponent<RectTransform>() : nullptr; }
}  // namespace

void MenuTutorialView::Build(World& world, MenuUIController& menu, UIManager& ui) {
  GameObject& overlay = world.CreateObject("MenuTutorial");
  auto& canvas = overlay.AddComponent<UICanvas>();
  canvas.referenceResolution = {1080.0f, 1920.0f};
  canvas.sortingOrder = kLayerOrder;
  overlay.dontDestroyOnLoad = true;
  overlay.SetActive(false);
  menu.MenuTutorial = &overlay;
  Ref<MenuUIController> controller = &menu;

  GameObject& tap = AddStep(overlay, "Step2");
  AddHole(tap, RectOf(menu.barracs ? &menu.barracs->gameObject() : nullptr), Mask::Shape::Ellipse, true);
  AddPanel(tap, {0.5f, 0.43f}, 290.0f, "Your castle",
           "Buildings make your army stronger in battle. Tap the Barracks to see its upgrade.");
  menu.Step2 = &tap;

  GameObject& buy = AddStep(overlay, "Step3");
  MenuUpgradePanel* panel = ui.BuildingUpgradeContainer && ui.BuildingUpgradeContainer->childCount() > 1
                                ? ui.BuildingUpgradeContainer->GetChild(1)->GetComponent<MenuUpgradePanel>()
                                : nullptr;
  AddHole(buy, RectOf(panel && panel->buyBtn ? &panel->buyBtn->gameObject() : nullptr), Mask::Shape::Rectangle, false);
  // One line, in the band between the upgrade window and the dock.
  AddPanel(buy, {0.5f, 0.145f}, 110.0f, "Press the price to buy it", "");
  menu.Step3 = &buy;

  GameObject& benefits = AddStep(overlay, "Step4");
  auto& dim = UiKit::AddImage(benefits, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}, kDim);
  RectTransform::Of(dim.gameObject()).Stretch();
  GameObject& page = AddPanel(benefits, {0.5f, 0.55f}, 520.0f, "Barracks upgraded!",
                              "In battle your towers can now be upgraded: hold a tower and press its upgrade. "
                              "Upgraded towers hold more soldiers and train them faster.",
                              150.0f);
  UiKit::AddButton(page, "MenuTutNextButton", {0.5f, 0.0f}, {300, 110}, {0, 30}, "Next", [controller] {
    if (controller) controller->NextTutStep();
  });
  menu.Step4 = &benefits;

  GameObject& map = AddStep(overlay, "Step5");
  AddHole(map, RectOf(menu.MapBtn ? &menu.MapBtn->gameObject() : nullptr), Mask::Shape::Rectangle, true);
  AddPanel(map, {0.5f, 0.45f}, 290.0f, "To battle!", "Open the map to choose your next battle.");
  menu.Step5 = &map;

  GameObject& level = AddStep(overlay, "Step6");
  menu.levelHole = &AddHole(level, nullptr, Mask::Shape::Ellipse, true);
  AddPanel(level, {0.5f, 0.8f}, 290.0f, "Choose a level", "Tap the flag of your next level to start it.");
  menu.Step6 = &level;
}
