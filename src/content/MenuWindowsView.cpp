/*
 * Builds the two "not enough" windows and the end-of-game window, and stores pointers to their
 * parts in UIManager, which shows and hides them. Dimmers, windows and the end screen's button
 * rows all start hidden. Button handlers capture nothing and look up the managers when pressed, so
 * the windows hold no pointer to them. A notice window is a sibling of its dimmer, while the
 * end-of-game panels and button rows are children of theirs and cannot be seen unless it is on.
 */
#include "content/MenuWindowsView.h"

#include <functional>
#include <initializer_list>
#include <utility>

#include "content/MenuArt.h"
#include "content/PoseView.h"
#include "content/UiKit.h"
#include "content/UiParticles.h"
#include "flow/GameManager.h"
#include "gameplay/GameplayManager.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr Color kPanel{0.13f, 0.15f, 0.22f, 1.0f};
constexpr Color kGold{1.0f, 0.85f, 0.3f, 1.0f};

using ButtonList = std::initializer_list<std::pair<const char*, std::function<void()>>>;

// Covers the whole parent and starts hidden; the caller adds a click handler if a press beside the
// window should do something.
GameObject& AddDimmer(GameObject& parent, const char* name) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  RectTransform::Of(o).Stretch();
  o.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.6f};  // takes the presses that miss the window
  o.SetActive(false);
  return o;
}

// A panel that pops open when shown and shrinks away on its "Close" trigger.
GameObject& AddPanel(GameObject& parent, const char* name, Vec2 size, Vec2 position) {
  // The closing time is taken from UIManager, so that the shrinking pose and the manager work from
  // one figure.
  GameObject& o = UiKit::AddImage(parent, name, {0.5f, 0.5f}, size, position, kPanel).gameObject();
  auto& animator = o.AddComponent<Animator>();
  PoseView::DefineWindow(animator, o.AddComponent<PoseView>(), UIManager::kCloseTime);
  return o;
}

// The text ignores presses, so it never takes one from whatever lies under it.
Text& AddText(GameObject& parent, const char* name, Vec2 size, Vec2 position, float fontSize, const std::string& text) {
  Text& label = UiKit::AddLabel(parent, name, {0.5f, 0.5f}, size, position, fontSize, text);
  label.wrap = true;
  label.raycastTarget = false;
  return label;
}


// A row of buttons across a window, hidden until the window shows its group.
GameObject& AddButtonRow(GameObject& parent, const char* name, Vec2 position, ButtonList buttons) {
  GameObject& row = parent.world().CreateObject(name, &parent);
  RectTransform::Of(row).Place({0.5f, 0.5f}, {900, 150}, position);
  const float count = static_cast<float>(buttons.size());
  float i = 0.0f;
  for (const auto& [caption, onClick] : buttons) {
    // Centres the row whatever the number of buttons: three sit at x -295, 0 and 295, two at
    // -147.5 and 147.5. With a step of 295 and a width of 270, three take 860 of the row's 900; a
    // fourth would stick out. The caption is also the button's object name.
    UiKit::AddButton(row, caption, {0.5f, 0.5f}, {270, 130}, {(i - (count - 1) * 0.5f) * 295.0f, 0}, caption, onClick);
    i += 1.0f;
  }
  row.SetActive(false);
  return row;
}

// A window with a title, a message and buttons, over its own dimmer.
GameObject& AddNoticeWindow(GameObject& overlay, const char* name, const char* title,
                            std::shared_ptr<const Sprite> icon, const char* message, ButtonList buttons) {
  GameObject& window = AddPanel(overlay, name, {880, 760}, {0, 0});
  AddText(window, "Title", {800, 110}, {0, 290}, 62.0f, title).bold = true;
  UiKit::AddPicture(window, "Icon", std::move(icon), {150, 150}, {0, 140});
  AddText(window, "Message", {780, 240}, {0, -60}, 40.0f, message);
  GameObject& row = AddButtonRow(window, "Buttons", {0, -270}, buttons);
  // AddButtonRow returns the row hidden. Here it belongs to the window for good, so it is switched
  // on and the window alone decides whether it is seen.
  row.SetActive(true);
  window.SetActive(false);
  return window;
}

// These plain functions serve as the buttons' click handlers. Each finds its manager at the moment
// of the press and does nothing if there is none.
void CloseNEG() {
  if (UIManager::Instance) UIManager::Instance->CloseNEG();
}
void CloseNEC() {
  if (UIManager::Instance) UIManager::Instance->CloseNEC();
}
void NextLevel() {
  if (GameManager::Instance) GameManager::Instance->GoToNextLevel();
}
void Retry() {
  if (GameManager::Instance) GameManager::Instance->RetryLevel();
}
// Leaving goes through GameplayManager, unlike Next and Retry, which ask GameManager.
void Menu() {
  if (GameplayManager::Instance) GameplayManager::Instance->GoToMenu();
}
}  // namespace

void MenuWindowsView::BuildNotEnoughWindows(GameObject& overlay, UIManager& manager) {
  GameObject& negDimm = AddDimmer(overlay, "BuildingNEGDimm");
  // A press beside the window goes to UIManager. Both dimmers call the same method, which is not
  // told which of them was pressed.
  negDimm.AddComponent<::Button>().onClick.Subscribe([] {
    if (UIManager::Instance) UIManager::Instance->UpgradeDimmClicked();
  });
  manager.BuildingNEGDimm = &negDimm;
  manager.BuildingNEGContainer = &AddNoticeWindow(
      overlay, "BuildingNEGContainer", "Not enough gold", MenuArt::Coin(),
      "You need more coins for this. Win battles, or trade crystals for coins in the shop.",
      {{"Shop",
        [] {
          // The shop is behind the window that found the gold short, usually a building's upgrade window.
          if (UIManager::Instance) UIManager::Instance->CloseAllOpenWindows();
          if (MenuUIController::Instance) MenuUIController::Instance->ClickedShop();
        }},
       {"OK", CloseNEG}});

  GameObject& necDimm = AddDimmer(overlay, "BuildingNECDimm");
  necDimm.AddComponent<::Button>().onClick.Subscribe([] {
    if (UIManager::Instance) UIManager::Instance->UpgradeDimmClicked();
  });
  manager.BuildingNECDimm = &necDimm;
  manager.BuildingNECContainer = &AddNoticeWindow(overlay, "BuildingNECContainer", "Not enough crystals",
                                                  MenuArt::Crystal(),
                                                  "You need more crystals for this. The crystal mine of your castle digs them up.",
                                                  {{"OK", CloseNEC}});
}

void MenuWindowsView::BuildEndGameWindow(GameObject& overlay, UIManager& manager) {
  GameObject& dimm = AddDimmer(overlay, "EndGameDimm");
  manager.EndGameDimm = &dimm;

  // The victory panel: child 0 the title, child 1 the coins won (its child 0 the number), then the stars.
  GameObject& victory = AddPanel(dimm, "VictoryPanel", {900, 820}, {0, 120});
  Text& title = AddText(victory, "Title", {800, 140}, {0, 300}, 96.0f, "VICTORY!");
  title.bold = true;
  title.color = kGold;
  // Must be created right after the title to stay child 1; creating the stars first would shift
  // it. The number is likewise added before the coin picture and the particles, to stay child 0.
  GameObject& coinsWon = victory.world().CreateObject("CoinsWon", &victory);
  RectTransform::Of(coinsWon).Place({0.5f, 0.5f}, {500, 120}, {0, -150});
  Text& amount = AddText(coinsWon, "Amount", {260, 110}, {-50, 0}, 80.0f, "0");
  amount.bold = true;
  amount.color = kGold;
  amount.alignment = Text::HorizontalAlignment::Right;
  UiKit::AddPicture(coinsWon, "Coin", MenuArt::Coin(), {100, 100}, {150, 0});
  // Hidden separately from the panel, so the victory can appear before the coins do.
  coinsWon.SetActive(false);
  GameObject& stars = victory.world().CreateObject("Stars", &victory);
  RectTransform::Of(stars).Place({0.5f, 0.5f}, {600, 200}, {0, 80});
  // Three stars at x -190, 0 and 190, the middle one larger and 25 higher. They share a name, so
  // only their order tells them apart.
  for (int s = 0; s < 3; ++s)
    UiKit::AddPicture(stars, "Star", MenuArt::Star(), s == 1 ? Vec2{190, 190} : Vec2{150, 150},
            {(static_cast<float>(s) - 1.0f) * 190.0f, s == 1 ? 25.0f : 0.0f});
  // A child of the coin row, so it is hidden along with it; x 150 repeats the coin picture's
  // position and must follow it.
  GameObject& burst = victory.world().CreateObject("WinCoinsParticles", &coinsWon);
  RectTransform::Of(burst).Place({0.5f, 0.5f}, {10, 10}, {150, 0});  // the particles fly from the coin
  auto& particles = burst.AddComponent<ParticleEffect>();
  particles.burst = 40;
  particles.speed = 600.0f;
  particles.speedJitter = 250.0f;
  particles.size = 30.0f;
  particles.lifetime = 0.8f;
  particles.drag = 2.0f;
  particles.startColor = kGold;
  // The end colour has zero alpha, so the coins fade out instead of vanishing at once.
  particles.endColor = Color{1.0f, 0.7f, 0.1f, 0.0f};
  auto& look = burst.AddComponent<UiParticles>();
  // Points at a component of the same object, so the two go away together.
  look.effect = &particles;
  look.sprite = MenuArt::Coin();
  manager.WinCoinsParticles = &particles;
  victory.SetActive(false);
  manager.VictoryPanel = &victory;

  GameObject& defeat = AddPanel(dimm, "DefeatPanel", {900, 620}, {0, 120});
  Text& lost = AddText(defeat, "Title", {800, 140}, {0, 160}, 96.0f, "DEFEAT");
  lost.bold = true;
  lost.color = Color{1.0f, 0.45f, 0.4f, 1.0f};
  AddText(defeat, "Message", {780, 200}, {0, -60}, 44.0f, "Your last tower has fallen. Try again?");
  defeat.SetActive(false);
  manager.DefeatPanel = &defeat;

  // All four rows share this spot, so only one may be shown at a time. The row's top is at -365,
  // which is 75 below the victory panel's bottom edge at -290.
  constexpr Vec2 kRow{0, -440};
  manager.WinGameButtons = &AddButtonRow(dimm, "WinGameButtons", kRow, {{"Next", NextLevel}, {"Retry", Retry}, {"Menu", Menu}});
  manager.WinGameButtonsLastLevel = &AddButtonRow(dimm, "WinGameButtonsLastLevel", kRow, {{"Retry", Retry}, {"Menu", Menu}});
  manager.LoseGameButtons = &AddButtonRow(dimm, "LoseGameButtons", kRow, {{"Retry", Retry}, {"Menu", Menu}});
  // "Continue" uses the same handler as "Menu": after the tutorial battle the player goes back to
  // the menu.
  manager.TutEndButtons = &AddButtonRow(dimm, "TutEndButtons", kRow, {{"Continue", Menu}});
}
