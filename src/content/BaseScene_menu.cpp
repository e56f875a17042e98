// The menu side of the base scene: the menu container with the level list, the dock bar, the debug
// label with the stat bar, and the end-of-battle window.
#include "content/BaseScene.h"
#include "content/CastleView.h"
#include "content/MenuLevelList.h"
#include "content/UiKit.h"
#include "flow/GameManager.h"
#include "gameplay/GameplayManager.h"
#include "menu_ui/CrystalCounter.h"
#include "menu_ui/GoldCounter.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/UIManager.h"
#include "platform/core/World.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {
constexpr Color kPanel{0.1f, 0.12f, 0.22f, 0.92f};

Canvas PaintCoin() {
  Canvas c(64, 64);
  c.FillCircle({32, 32}, 29, Paint::Radial({26, 24}, 34, Color{1.0f, 0.93f, 0.55f, 1}, Color{0.8f, 0.55f, 0.1f, 1}));
  c.StrokeCircle({32, 32}, 29, 3, Paint::Solid(Color{0.45f, 0.3f, 0.05f, 1}));
  c.StrokeCircle({32, 32}, 19, 3, Paint::Solid(Color{0.7f, 0.48f, 0.08f, 1}));
  return c;
}

Canvas PaintCrystal() {
  Canvas c(64, 64);
  const Vec2 gem[] = {{32, 3}, {56, 24}, {32, 61}, {8, 24}};
  c.FillPolygon(gem, Paint::Linear({8, 0}, {56, 64}, Color{0.7f, 0.95f, 1.0f, 1}, Color{0.2f, 0.45f, 0.95f, 1}));
  c.StrokePolygon(gem, 3, Paint::Solid(Color{0.1f, 0.15f, 0.4f, 1}));
  c.DrawLine({8, 24}, {56, 24}, 2, Paint::Solid(Color{1, 1, 1, 0.6f}));
  return c;
}

// One counter of the stat bar: an icon and the balance, pressable as a whole.
Text& AddCounter(GameObject& bar, const char* name, float x, std::shared_ptr<const Sprite> icon,
                 std::function<void()> onClick) {
  Image& face = UiKit::AddImage(bar, name, {0.5f, 0.5f}, {250, 80}, {x, 0}, Color{0.0f, 0.0f, 0.0f, 0.25f});
  face.gameObject().AddComponent<Button>().onClick.Subscribe(std::move(onClick));
  Image& iconImage = UiKit::AddImage(face.gameObject(), "Icon", {0.0f, 0.5f}, {64, 64}, {45, 0}, Color::White());
  iconImage.sprite = std::move(icon);
  iconImage.raycastTarget = false;
  Text& label = UiKit::AddLabel(face.gameObject(), "Counter", {0.5f, 0.5f}, {150, 70}, {35, 0}, 46, "0");
  label.bold = true;
  label.alignment = Text::HorizontalAlignment::Left;
  return label;
}

// A row of follow-up buttons under the result line.
GameObject& AddButtonRow(GameObject& window, const char* name, std::initializer_list<std::pair<const char*, std::function<void()>>> buttons) {
  GameObject& row = window.world().CreateObject(name, &window);
  RectTransform::Of(row).Place({0.5f, 0.5f}, {1000, 160}, {0, -160});
  const float count = static_cast<float>(buttons.size());
  float i = 0.0f;
  for (const auto& [caption, onClick] : buttons) {
    UiKit::AddButton(row, caption, {0.5f, 0.5f}, {290, 130}, {(i - (count - 1) * 0.5f) * 320.0f, 0}, caption, onClick);
    i += 1.0f;
  }
  row.SetActive(false);
  return row;
}

void NextLevel() {
  if (GameManager::Instance) GameManager::Instance->GoToNextLevel();
}
void Retry() {
  if (GameManager::Instance) GameManager::Instance->RetryLevel();
}
void Menu() {
  if (GameplayManager::Instance) GameplayManager::Instance->GoToMenu();
}
}  // namespace

void BaseScene::BuildMenu(World& world, GameManager& flow, UIManager& ui) {
  GameObject& menu = world.CreateObject("Menu");
  auto& canvas = menu.AddComponent<UICanvas>();
  canvas.referenceResolution = {1080.0f, 1920.0f};
  canvas.sortingOrder = 20;
  menu.dontDestroyOnLoad = true;
  menu.AddComponent<MenuUIController>();

  GameObject& container = world.CreateObject("MenuContainer", &menu);
  RectTransform::Of(container).Stretch();
  Image& backdrop = UiKit::AddBackdrop(container, "Backdrop", Color{0.2f, 0.32f, 0.2f, 1});
  backdrop.raycastTarget = true;  // the menu covers the battle ground behind it
  UiKit::AddLabel(container, "Title", {0.5f, 1.0f}, {1000, 120}, {0, -230}, 84, "Choose a level").bold = true;
  GameObject& levels = world.CreateObject("Levels", &container);
  RectTransform::Of(levels).Place({0.5f, 1.0f}, {1000, 1300}, {0, -400});
  levels.AddComponent<MenuLevelList>();
  GameObject& castle = CastleView::Build(container, *menu.GetComponent<MenuUIController>(), ui);
  castle.SetActive(false);
  // The stat bar belongs to the menu: in battle the top of the screen is the battle's own.
  GameObject& bar = UiKit::AddImage(container, "StatBar", {0.5f, 1.0f}, {540, 100}, {0, -75}, Color::White()).gameObject();
  ui.StatBarBackground = bar.GetComponent<Image>();
  ui.statBarMenuColor = kPanel;
  ui.statBarGameColor = Color{0.1f, 0.1f, 0.12f, 0.6f};
  ui.UpdateStatBarColor(StatBarColor::MENU);
  bar.GetComponent<Image>()->raycastTarget = false;
  auto& gold = bar.AddComponent<GoldCounter>();
  gold.Counter = &AddCounter(bar, "Coins", -135, Sprite::GetOrCreate("icon_coin", PaintCoin), [] {
    if (GameManager::Instance) GameManager::Instance->CoinsClicked();
  });
  auto& crystals = bar.AddComponent<CrystalCounter>();
  crystals.Counter = &AddCounter(bar, "Crystals", 135, Sprite::GetOrCreate("icon_crystal", PaintCrystal), [] {
    if (GameManager::Instance) GameManager::Instance->CrystalsClicked();
  });
  UiKit::AddButton(container, "SettingsButton", {1.0f, 1.0f}, {220, 90}, {-135, -75}, "Settings", [] {
    if (UIManager::Instance) UIManager::Instance->OpenSettings();
  });

  container.SetActive(false);
  flow.MenuContainer = &container;

  GameObject& dock = UiKit::AddImage(menu, "DockBar", {0.5f, 0.0f}, {1080, 170}, {0, 0}, kPanel).gameObject();
  // Until the menu has its views, the dock switches between the level list and the castle.
  UiKit::AddButton(dock, "Map", {0.5f, 0.5f}, {300, 120}, {-180, 0}, "Map", [&castle] { castle.SetActive(false); });
  UiKit::AddButton(dock, "CastleTab", {0.5f, 0.5f}, {300, 120}, {180, 0}, "Castle", [&castle] { castle.SetActive(true); });
  dock.SetActive(false);
  flow.DockBar = &dock;

  Text& debug = UiKit::AddLabel(menu, "DebugText", {0.5f, 0.0f}, {1000, 60}, {0, 200}, 30, "");
  debug.raycastTarget = false;
  debug.gameObject().SetActive(false);  // shown only by developers who turn it on
  flow.debugText = &debug;
}

void BaseScene::BuildEndGameWindow(World& world, GameObject& ui, UIManager& manager) {
  GameObject& window = world.CreateObject("EndGameDimm", &ui);
  RectTransform::Of(window).Stretch();
  Image& dimmer = window.AddComponent<Image>();
  dimmer.color = Color{0.0f, 0.0f, 0.0f, 0.55f};  // takes presses: the battle behind is over
  Text& result = UiKit::AddLabel(window, "EndGameText", {0.5f, 0.5f}, {1000, 200}, {0, 80}, 72, "");
  result.bold = true;
  result.wrap = true;  // "Level 12: victory, +150 coins" is wider than the screen at this size
  result.raycastTarget = false;
  manager.EndGameText = &result;
  manager.WinGameButtons = &AddButtonRow(window, "WinGameButtons", {{"Next", NextLevel}, {"Retry", Retry}, {"Menu", Menu}});
  manager.WinGameButtonsLastLevel = &AddButtonRow(window, "WinGameButtonsLastLevel", {{"Retry", Retry}, {"Menu", Menu}});
  manager.LoseGameButtons = &AddButtonRow(window, "LoseGameButtons", {{"Retry", Retry}, {"Menu", Menu}});
  manager.TutEndButtons = &AddButtonRow(window, "TutEndButtons", {{"Continue", Menu}});
  window.SetActive(false);
  manager.EndGameDimm = &window;
}
