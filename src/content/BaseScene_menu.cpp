// The menu side of the base scene: the menu container with the stat bar, the sliding panel container
// of the three views (shop, castle, level map) and the dock with their tabs, and the debug label.
#include <string>
#include <vector>

#include "content/BaseScene.h"
#include "content/BattleContent.h"
#include "content/CastleView.h"
#include "content/LevelMapView.h"
#include "content/MenuArt.h"
#include "content/UiKit.h"
#include "flow/GameManager.h"
#include "menu_ui/CrystalCounter.h"
#include "menu_ui/GoldCounter.h"
#include "menu_ui/MainMenuCameraController.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/ShopController.h"
#include "menu_ui/UIManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {
constexpr Color kPanel{0.1f, 0.12f, 0.22f, 0.92f};
// The views stand this far apart in the panel container: wider than the widest canvas (a tablet's),
// so a neighbouring view never shows at the screen's edge.
constexpr float kViewSpacing = 1600.0f;

// One counter of the stat bar: the icon at its left end, the balance right of it, pressable as a whole.
Text& AddCounter(GameObject& bar, const char* name, float x, std::shared_ptr<const Sprite> icon,
                 std::function<void()> onClick) {
  Image& face = UiKit::AddImage(bar, name, {0.0f, 0.5f}, {280, 90}, {x, 0}, Color{0.0f, 0.0f, 0.0f, 0.35f});
  face.gameObject().AddComponent<Button>().onClick.Subscribe(std::move(onClick));
  Image& iconImage = UiKit::AddImage(face.gameObject(), "Icon", {0.0f, 0.5f}, {72, 72}, {10, 0}, Color::White());
  iconImage.sprite = std::move(icon);
  iconImage.raycastTarget = false;
  Text& label = UiKit::AddLabel(face.gameObject(), "Counter", {0.0f, 0.5f}, {180, 80}, {92, 0}, 48, "0");
  label.bold = true;
  label.alignment = Text::HorizontalAlignment::Left;
  label.raycastTarget = false;
  return label;
}

// A view of the panel container, as tall as the screen and kViewSpacing wide, `slot` views to the right.
GameObject& AddView(GameObject& panels, const char* name, int slot, Color ground) {
  GameObject& view = panels.world().CreateObject(name, &panels);
  auto& rect = RectTransform::Of(view);
  rect.anchorMin = {0.5f, 0.0f};
  rect.anchorMax = {0.5f, 1.0f};
  rect.sizeDelta = {kViewSpacing, 0.0f};
  rect.anchoredPosition = {kViewSpacing * static_cast<float>(slot), 0.0f};
  UiKit::AddBackdrop(view, "Ground", ground);
  return view;
}

void BuildShopView(GameObject& view, const Tunables::ShopSettings& prices) {
  UiKit::AddLabel(view, "Title", {0.5f, 1.0f}, {900, 110}, {0, -250}, 76, "Shop").bold = true;
  UiKit::AddPicture(view, "Stall", MenuArt::Stall(), {560, 560}, {0, 300});
  auto& shop = view.AddComponent<ShopController>();
  shop.crystalsPerTrade = prices.crystalsPerTrade;
  shop.coinsPerTrade = prices.coinsPerTrade;
  Text& offer = UiKit::AddLabel(view, "Offer", {0.5f, 0.5f}, {900, 90}, {0, -40}, 50, "");
  offer.bold = true;
  shop.OfferLabel = &offer;
  Ref<ShopController> ref = &shop;
  UiKit::AddButton(view, "TradeButton", {0.5f, 0.5f}, {460, 140}, {0, -180}, "Trade", [ref] {
    if (ref) ref->TradeCrystalsForCoins();
  });
  Text& note = UiKit::AddLabel(view, "Note", {0.5f, 0.5f}, {860, 160}, {0, -350}, 36,
                               "Crystals come from your castle's crystal mine. Nothing here costs real money.");
  note.wrap = true;
}

}  // namespace

void BaseScene::BuildMenu(World& world, GameManager& flow, UIManager& ui, const BattleContent& battle,
                          ENUM_Device_Type device) {
  GameObject& menu = world.CreateObject("Menu");
  auto& canvas = menu.AddComponent<UICanvas>();
  canvas.referenceResolution = {1080.0f, 1920.0f};
  canvas.sortingOrder = 20;
  menu.dontDestroyOnLoad = true;
  auto& controller = menu.AddComponent<MenuUIController>();

  GameObject& container = world.CreateObject("MenuContainer", &menu);
  RectTransform::Of(container).Stretch();
  Image& backdrop = UiKit::AddBackdrop(container, "Backdrop", Color{0.2f, 0.32f, 0.2f, 1});
  backdrop.raycastTarget = true;  // the menu covers the battle ground behind it

  // The three views side by side; the container slides to bring one on screen.
  GameObject& panels = world.CreateObject("PanelsContainer", &container);
  RectTransform::Of(panels).Stretch();
  controller.PanelsContainer = &panels;
  controller.shopPosition = {kViewSpacing, 0.0f, 0.0f};
  controller.castlePosition = {0.0f, 0.0f, 0.0f};
  controller.mapPosition = {-kViewSpacing, 0.0f, 0.0f};
  controller.transitionTime = 0.45f;
  // Eases out past the target and settles back: the slide lands with a little bounce.
  controller.movement = AnimationCurve({{0.0f, 0.0f, 0.0f, 2.6f}, {0.7f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  BuildShopView(AddView(panels, "ShopView", -1, Color{0.32f, 0.25f, 0.18f, 1}), battle.tunables.shop);
  CastleView::Build(AddView(panels, "CastleView", 0, Color{0.3f, 0.5f, 0.3f, 1}), controller, ui);
  std::vector<bool> bossLevels;
  for (const LevelFile& level : battle.Levels(device).regular) bossLevels.push_back(level.tag == "Boss level");
  LevelMapView::Build(AddView(panels, "MapView", 1, Color{0.2f, 0.35f, 0.18f, 1}), controller, bossLevels,
                     battle.tunables.map);

  // The stat bar belongs to the menu: in battle the top of the screen is the battle's own.
  Image& bar = UiKit::AddImage(container, "StatBar", {0.5f, 1.0f}, {2000, 140}, {0, 0}, kPanel);
  bar.raycastTarget = false;
  ui.StatBarBackground = &bar;
  ui.statBarMenuColor = kPanel;
  ui.statBarGameColor = Color{0.1f, 0.1f, 0.12f, 0.6f};
  ui.UpdateStatBarColor(StatBarColor::MENU);
  GameObject& counters = world.CreateObject("StatBarCounters", &container);
  auto& countersRect = RectTransform::Of(counters);
  countersRect.anchorMin = {0.0f, 1.0f};
  countersRect.anchorMax = {1.0f, 1.0f};
  countersRect.pivot = {0.5f, 1.0f};
  countersRect.sizeDelta = {0.0f, 140.0f};
  auto& gold = counters.AddComponent<GoldCounter>();
  gold.Counter = &AddCounter(counters, "Coins", 30, MenuArt::Coin(), [] {
    if (GameManager::Instance) GameManager::Instance->CoinsClicked();
  });
  auto& crystals = counters.AddComponent<CrystalCounter>();
  crystals.Counter = &AddCounter(counters, "Crystals", 330, MenuArt::Crystal(), [] {
    if (GameManager::Instance) GameManager::Instance->CrystalsClicked();
  });
  ui.CoinContainer = counters.GetChild(0);
  ui.CrystalContainer = counters.GetChild(1);
  Image& gear = UiKit::AddButton(counters, "SettingsButton", {1.0f, 0.5f}, {110, 110}, {-80, 0}, "", [] {
    if (UIManager::Instance) UIManager::Instance->OpenSettings();
  });
  UiKit::AddPicture(gear.gameObject(), "Gear", MenuArt::Gear(), {84, 84}, {0, 0});

  container.SetActive(false);
  flow.MenuContainer = &container;

  // The dock: one tab per view; the open view's tab stands larger and in front.
  GameObject& dock = UiKit::AddImage(menu, "DockBar", {0.5f, 0.0f}, {2000, 190}, {0, 0}, kPanel).gameObject();
  GameObject& tabs = world.CreateObject("Tabs", &dock);
  RectTransform::Of(tabs).Place({0.5f, 0.5f}, {1000, 190}, {0, 0});
  Ref<MenuUIController> ref = &controller;
  auto addTab = [&](const char* name, float x, void (MenuUIController::*click)()) -> Button& {
    Image& face = UiKit::AddButton(tabs, name, {0.5f, 0.5f}, {290, 130}, {x, 0}, name, [ref, click] {
      if (ref) (ref.get()->*click)();
    });
    return *face.gameObject().GetComponent<Button>();
  };
  controller.ShopBtn = &addTab("Shop", -310, &MenuUIController::ClickedShop);
  controller.MapBtn = &addTab("Map", 310, &MenuUIController::ClickedMap);
  controller.CastleBtn = &addTab("Castle", 0, &MenuUIController::ClickedCastle);  // last: drawn over the others
  controller.CastleBtn->gameObject().transform.localScale = {1.2f, 1.2f, 1.0f};
  dock.SetActive(false);
  flow.DockBar = &dock;

  // The menu camera's companion: its three places match the views' (one view spacing apart).
  auto& camera = world.CreateObject("MenuCamera", &menu).AddComponent<MainMenuCameraController>();
  camera.shopPosition = {-kViewSpacing, 0.0f, 0.0f};
  camera.mapPosition = {kViewSpacing, 0.0f, 0.0f};
  camera.transitionTime = controller.transitionTime;
  camera.movement = controller.movement;

  Text& debug = UiKit::AddLabel(menu, "DebugText", {0.5f, 0.0f}, {1000, 60}, {0, 200}, 30, "");
  debug.raycastTarget = false;
  debug.gameObject().SetActive(false);  // shown only by developers who turn it on
  flow.debugText = &debug;
}
