/*
 * Builds three hidden windows under the given canvas object and hands their containers, dimmers
 * and changing parts to the UI manager or, for the upgrade window, to its panel component. The
 * labels for names, values and costs start empty, and the upgrade window's rows and pictures start
 * switched off, ready to be filled and shown when a window opens. Presses travel the other way:
 * button handlers call the manager, or the panel for a purchase. Every window carries an animator
 * with a "Close" trigger, which sits on the panel, on the info container or on the inner speed-up
 * window.
 */
#include "content/CastleWindowsView.h"

#include "content/CastleArt.h"
#include "content/MenuArt.h"
#include "content/UiKit.h"
#include "menu_ui/MenuUpgradePanel.h"
#include "menu_ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr Color kWindow{0.14f, 0.16f, 0.28f, 0.98f};
constexpr Color kDimmer{0.0f, 0.0f, 0.0f, 0.55f};

// Looked up at each press instead of being captured when the windows are built; the handlers test
// the result, so a press without a manager does nothing.
UIManager* Manager() { return UIManager::Instance; }

// A full-screen dimmer that takes the presses meant for what lies behind it.
GameObject& AddDimmer(GameObject& parent, const char* name) {
  Image& dimmer = UiKit::AddBackdrop(parent, name, kDimmer);
  dimmer.raycastTarget = true;
  dimmer.gameObject().SetActive(false);
  return dimmer.gameObject();
}

// The closing animation the UI manager triggers; the window hides itself when its routine ends.
void AddClosing(GameObject& window) {
  auto& animator = window.AddComponent<Animator>();
  animator.AddState("Shown", 1.0f, true);
  animator.AddState("Closing", 0.33f);
  animator.AddTransition({.to = "Closing", .trigger = "Close"});
  // Returns to "Shown" once the 0.33 s clip has run, so the animator is not left in "Closing" for
  // the next opening.
  animator.AddTransition({.from = "Closing", .to = "Shown", .atEnd = true});
}

// Pointers into one built row, for the caller to copy into the panel's fields. `second` is null
// for a full row, which has a single value.
struct Row {
  GameObject* root;
  Text* desc;
  Text* first;
  Text* second;
};

// A row of what an upgrade changes: label, old value, arrow, new value; or, for a full row, label and
// value.
Row AddRow(GameObject& panel, const char* name, float y, bool full) {
  GameObject& row = panel.world().CreateObject(name, &panel);
  RectTransform::Of(row).Place({0.5f, 0.5f}, {820, 80}, {0, y});
  Text& desc = UiKit::AddLabel(row, "Desc", {0.5f, 0.5f}, {420, 80}, {-190, 0}, 46, "");
  desc.alignment = Text::HorizontalAlignment::Left;
  // Around the row's centre the label spans -400 to 20, the old value 25 to 195 and the new value
  // 235 to 405, with the arrow between them. A full row has no arrow or new value, so its only
  // number moves right to 200.
  Text& first = UiKit::AddLabel(row, full ? "Val" : "NumOld", {0.5f, 0.5f}, {170, 80}, {full ? 200.0f : 110.0f, 0}, 50, "");
  first.bold = true;
  Text* second = nullptr;
  if (!full) {
    UiKit::AddLabel(row, "Arrow", {0.5f, 0.5f}, {70, 80}, {215, 0}, 50, "\xE2\x86\x92");
    second = &UiKit::AddLabel(row, "NumNew", {0.5f, 0.5f}, {170, 80}, {320, 0}, 50, "");
    second->bold = true;
    second->color = Color{0.55f, 1.0f, 0.55f, 1};
  }
  // Hidden until an upgrade needs it. The plain and the full variant of a row are built at the
  // same height, so only one of the two should be active at a time.
  row.SetActive(false);
  return {&row, &desc, &first, second};
}

// The dimmer is a child of the container here, so it appears and vanishes with it; the other two
// windows have dimmers of their own beside their containers. The closing animator goes on the
// inner panel, which leaves the dimmer out of the animated object.
void BuildUpgradeWindow(GameObject& ui, UIManager& manager) {
  GameObject& container = ui.world().CreateObject("BuildingUpgradeContainer", &ui);
  RectTransform::Of(container).Stretch();
  Image& blocker = UiKit::AddBackdrop(container, "Dimm", kDimmer);
  blocker.raycastTarget = true;
  Image& window = UiKit::AddImage(container, "Panel", {0.5f, 0.5f}, {920, 1180}, {0, 0}, kWindow);
  GameObject& panelObj = window.gameObject();
  auto& panel = panelObj.AddComponent<MenuUpgradePanel>();
  AddClosing(panelObj);
  // Has to follow AddClosing, which is what adds the animator; read earlier, there would be none
  // to find.
  panel.anim = panelObj.GetComponent<Animator>();

  panel.upgradeName = &UiKit::AddLabel(panelObj, "UpgradeName", {0.5f, 1.0f}, {640, 100}, {0, -80}, 50, "");
  panel.upgradeName->bold = true;
  UiKit::AddButton(panelObj, "InfoButton", {0.0f, 1.0f}, {100, 100}, {80, -80}, "?", [] {
    if (UIManager* m = Manager()) m->OpenBuildingInfo();
  });
  UiKit::AddButton(panelObj, "UpgradeCloseButton", {1.0f, 1.0f}, {100, 100}, {-80, -80}, "X", [] {
    if (UIManager* m = Manager()) m->CloseBuildingUpgrade();
  });

  // Pairs each picture list of the panel with its building type and tells whether the second level
  // has a look of its own.
  const struct {
    std::vector<Ref<GameObject>>* list;
    BuildingType type;
    bool twoLevels;
  } buildings[] = {{&panel.GoldMine, BuildingType::GoldMine, false},   {&panel.CrystalMine, BuildingType::CrystalMine, false},
                   {&panel.Barracs, BuildingType::Barracs, true},      {&panel.ArcherTower, BuildingType::ArcherTower, true},
                   {&panel.MageTower, BuildingType::MageTower, false}, {&panel.HeroTower, BuildingType::HeroTower, false}};
  for (const auto& b : buildings) {
    for (int i = 0; i < 2; ++i) {
      // Every list gets two entries, so a level index of 0 or 1 is valid for all buildings.
      // Barracs gets Level1 then Level2, while GoldMine gets the Level1 picture twice.
      const bool second = i == 1 && b.twoLevels;
      Image& picture = UiKit::AddPicture(
          panelObj, "Picture", CastleArt::Building(b.type, second ? CastleArt::Look::Level2 : CastleArt::Look::Level1),
          {420, 420}, {0, 250});
      // All twelve pictures lie on the same spot, so they start hidden and one at a time is meant
      // to be shown.
      picture.gameObject().SetActive(false);
      b.list->push_back(&picture.gameObject());
    }
  }

  // Rows 1 and 2 stand 100 units apart, at -20 and -120, and each full variant shares the place of
  // its plain one.
  const Row row1 = AddRow(panelObj, "UpgradeEffect1", -20, false);
  const Row row2 = AddRow(panelObj, "UpgradeEffect2", -120, false);
  const Row full1 = AddRow(panelObj, "UpgradeEffect1Full", -20, true);
  const Row full2 = AddRow(panelObj, "UpgradeEffect2Full", -120, true);
  panel.upgradeEffect1 = row1.root;
  panel.upgradeEffect1Desc = row1.desc;
  panel.upgradeEffect1NumOld = row1.first;
  panel.upgradeEffect1NumNew = row1.second;
  panel.upgradeEffect2 = row2.root;
  panel.upgradeEffect2Desc = row2.desc;
  panel.upgradeEffect2NumOld = row2.first;
  panel.upgradeEffect2NumNew = row2.second;
  panel.upgradeEffect1Full = full1.root;
  panel.upgradeEffect1FullDesc = full1.desc;
  panel.upgradeEffect1FullVal = full1.first;
  panel.upgradeEffect2Full = full2.root;
  panel.upgradeEffect2FullDesc = full2.desc;
  panel.upgradeEffect2FullVal = full2.first;

  // The handler keeps a plain reference to the panel component, so the panel must live as long as
  // the button. The button is a child of the panel's own object.
  Image& buy = UiKit::AddButton(panelObj, "BuyButton", {0.5f, 0.0f}, {460, 140}, {0, 150}, "",
                                [&panel] { panel.BuyUpgrade(); });
  buy.color = Color{0.2f, 0.5f, 0.25f, 0.98f};
  panel.buyBtn = buy.gameObject().GetComponent<Button>();
  panel.buyCoin = &UiKit::AddPicture(buy.gameObject(), "Coin", MenuArt::Coin(), {80, 80}, {-140, 0}).gameObject();
  panel.buyCostText = &UiKit::AddLabel(buy.gameObject(), "Cost", {0.5f, 0.5f}, {330, 120}, {40, 0}, 56, "");
  panel.buyCostText->bold = true;

  // Switching off the container hides the whole window while the panel's own object keeps its
  // active flag, so activating the container is enough to bring the panel back.
  container.SetActive(false);
  manager.BuildingUpgradeContainer = &container;
}

void BuildInfoWindow(GameObject& ui, UIManager& manager) {
  // Created before the container so that it lies behind the window. It is a sibling, not a child,
  // and must be switched on and off separately.
  manager.BuildingUpgradeDimm = &AddDimmer(ui, "BuildingUpgradeDimm");
  GameObject& container = ui.world().CreateObject("BuildingInfoContainer", &ui);
  RectTransform::Of(container).Place({0.5f, 0.5f}, {860, 520}, {0, 0});
  container.AddComponent<Image>().color = kWindow;
  // Child 0 carries the text.
  Text& text = UiKit::AddLabel(container, "InfoText", {0.5f, 0.5f}, {780, 300}, {0, 60}, 46, "");
  text.wrap = true;
  UiKit::AddButton(container, "InfoOkButton", {0.5f, 0.5f}, {300, 110}, {0, -170}, "OK", [] {
    if (UIManager* m = Manager()) m->CloseBuildingInfo();
  });
  // This window has no inner panel: the container itself is the visible box and carries the
  // animator.
  AddClosing(container);
  container.SetActive(false);
  manager.BuildingInfoContainer = &container;
}

// Unlike the info window, the container is only a stretched holder and the visible box is its
// second child, so the animator goes on that child and not on the container.
void BuildSpeedUpWindow(GameObject& ui, UIManager& manager) {
  manager.BuildingSpeedUpDimm = &AddDimmer(ui, "BuildingSpeedUpDimm");
  GameObject& container = ui.world().CreateObject("BuildingSpeedUpContainer", &ui);
  RectTransform::Of(container).Stretch();
  GameObject& spacer = ui.world().CreateObject("Spacer", &container);  // child 1 is the window itself
  RectTransform::Of(spacer).Stretch();
  Image& window = UiKit::AddImage(container, "Window", {0.5f, 0.5f}, {860, 900}, {0, 0}, kWindow);
  GameObject& w = window.gameObject();
  AddClosing(w);
  UiKit::AddLabel(w, "Title", {0.5f, 1.0f}, {760, 100}, {0, -80}, 58, "Finish the upgrade now?").bold = true;
  // Fills both manager fields in one loop through their addresses. The two pictures overlap
  // completely and neither is hidden here, so one has to be switched off before the window is
  // shown.
  for (auto [type, field] : {std::pair{BuildingType::Barracs, &manager.BuildingSpeedUpBarracsImage},
                             std::pair{BuildingType::ArcherTower, &manager.BuildingSpeedUpArcherImage}}) {
    *field = &UiKit::AddPicture(w, "Building", CastleArt::Building(type, CastleArt::Look::Level1), {340, 340}, {0, 130})
                  .gameObject();
  }
  Image& skip = UiKit::AddButton(w, "SpeedUpButton", {0.5f, 0.0f}, {460, 140}, {0, 260}, "", [] {
    if (UIManager* m = Manager()) m->TrySpeedUp();
  });
  skip.color = Color{0.2f, 0.4f, 0.7f, 0.98f};
  UiKit::AddPicture(skip.gameObject(), "Crystal", MenuArt::Crystal(), {80, 80}, {-140, 0});
  Text& cost = UiKit::AddLabel(skip.gameObject(), "Cost", {0.5f, 0.5f}, {330, 120}, {40, 0}, 56, "");
  cost.bold = true;
  manager.BuildingSpeedUpCostText = &cost;
  UiKit::AddButton(w, "SpeedUpCloseButton", {0.5f, 0.0f}, {300, 100}, {0, 100}, "Not now", [] {
    if (UIManager* m = Manager()) m->CloseSpeedUpUpgrade();
  });
  container.SetActive(false);
  manager.BuildingSpeedUpContainer = &container;
}
}  // namespace

// The order matters for stacking: the info window opens from a button of the upgrade window and so
// is created after it, to lie in front.
void CastleWindowsView::Build(GameObject& ui, UIManager& manager) {
  BuildUpgradeWindow(ui, manager);
  BuildInfoWindow(ui, manager);
  BuildSpeedUpWindow(ui, manager);
}
