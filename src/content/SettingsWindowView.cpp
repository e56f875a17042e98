#include "content/SettingsWindowView.h"

#include <functional>
#include <memory>
#include <string>

#include "content/BattleFeedback.h"
#include "content/SideColours.h"
#include "content/MenuArt.h"
#include "content/PoseView.h"
#include "content/SettingsWindowFit.h"
#include "content/UiKit.h"
#include "menu_ui/SettingsController.h"
#include "menu_ui/SignInPanel.h"
#include "menu_ui/UIManager.h"
#include "persistence/FacebookConnection.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Slider.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr Color kPanel{0.13f, 0.15f, 0.22f, 1.0f};
constexpr float kMenuHeight = 1460.0f;   // the window with the menu's sign-in
constexpr float kBattleHeight = 860.0f;  // with the battle's three buttons and the effects and colour switches
constexpr Color kButtonFace{0.18f, 0.27f, 0.48f, 1.0f};
constexpr Color kFieldFace{0.95f, 0.95f, 0.97f, 1.0f};
constexpr Color kFieldText{0.08f, 0.08f, 0.12f, 1.0f};
constexpr Color kPlaceholder{0.45f, 0.45f, 0.52f, 1.0f};

// UiKit's button, kept opaque on the window's panel.
Button& AddButton(GameObject& parent, const char* name, Vec2 size, Vec2 position, const std::string& caption,
                  std::function<void()> onClick = {}) {
  Image& face = UiKit::AddButton(parent, name, {0.5f, 0.5f}, size, position, caption, std::move(onClick));
  face.color = kButtonFace;
  return *face.gameObject().GetComponent<Button>();
}

Text& AddLabel(GameObject& parent, const char* name, Vec2 size, Vec2 position, float fontSize, const std::string& text) {
  return UiKit::AddLabel(parent, name, {0.5f, 0.5f}, size, position, fontSize, text);
}

// A white box; its mask keeps a long address inside it while the text scrolls.
InputField& AddEmailField(GameObject& parent, Vec2 size, Vec2 position) {
  GameObject& o = UiKit::AddImage(parent, "EmailField", {0.5f, 0.5f}, size, position, kFieldFace).gameObject();
  o.AddComponent<Mask>();
  auto& field = o.AddComponent<InputField>();
  const Vec2 inner{size.x - 40.0f, size.y};
  Text& text = AddLabel(o, "Text", inner, {0, 0}, size.y * 0.45f, "");
  text.color = kFieldText;
  field.textComponent = &text;
  Text& placeholder = AddLabel(o, "Placeholder", inner, {0, 0}, size.y * 0.45f, "your e-mail address");
  placeholder.color = kPlaceholder;
  placeholder.alignment = Text::HorizontalAlignment::Left;
  field.placeholder = &placeholder;
  Image& caret = UiKit::AddImage(text.gameObject(), "Caret", {0.5f, 0.5f}, {4.0f, size.y * 0.6f}, {0, 0}, kFieldText);
  caret.raycastTarget = false;
  field.caret = &caret;
  return field;
}

// An audio switch: its icon, which the settings tint grey while the switch is off, and its name.
Button& AddAudioSwitch(GameObject& window, const char* name, std::shared_ptr<const Sprite> icon, const char* caption,
                       float y, std::function<void()> onClick) {
  Image& face = UiKit::AddButton(window, name, {0.5f, 0.5f}, {110, 110}, {-350, y}, "", std::move(onClick));
  face.sprite = std::move(icon);
  face.color = Color::White();
  AddLabel(window, (std::string(name) + "Label").c_str(), {170, 80}, {-200, y}, 40.0f, caption);
  return *face.gameObject().GetComponent<Button>();
}

// Drawn over a switched-off audio button: a red bar across it.
GameObject& AddBlocker(GameObject& button) {
  Image& bar = UiKit::AddImage(button, "Blocker", {0.5f, 0.5f}, {130, 14}, {0, 0}, Color{0.9f, 0.2f, 0.15f, 0.95f});
  bar.raycastTarget = false;
  bar.gameObject().SetActive(false);
  return bar.gameObject();
}

// A volume slider: a dark track, its gold fill and a round handle that follow the value.
Slider& AddSlider(GameObject& parent, const char* name, Vec2 position, std::function<void()> onChanged) {
  Image& track = UiKit::AddImage(parent, name, {0.5f, 0.5f}, {440, 50}, position, Color{0.06f, 0.07f, 0.12f, 1});
  GameObject& o = track.gameObject();
  auto& slider = o.AddComponent<Slider>();
  Image& fill = UiKit::AddImage(o, "Fill", {0.5f, 0.5f}, {440, 50}, {0, 0}, Color{0.98f, 0.8f, 0.25f, 1});
  fill.type = Image::Type::Filled;
  fill.raycastTarget = false;
  slider.fillImage = &fill;
  Image& handle = UiKit::AddImage(o, "Handle", {0.0f, 0.5f}, {44, 80}, {0, 0}, Color::White());
  handle.raycastTarget = false;
  if (auto* handleRect = handle.gameObject().GetComponent<RectTransform>()) {
    handleRect->pivot = {0.5f, 0.5f};
    slider.handle = handleRect;
  }
  slider.onValueChanged.Subscribe(std::move(onChanged));
  return slider;
}

}  // namespace

void SettingsWindowView::Build(GameObject& overlay, UIManager& manager, FacebookConnection& social) {
  World& world = overlay.world();
  GameObject& container = world.CreateObject("SettingsContainer", &overlay);
  RectTransform::Of(container).Stretch();

  // Child 0: the dimmer over the scene; it takes the presses that miss the window.
  GameObject& dimm = world.CreateObject("SettingsDimm", &container);
  RectTransform::Of(dimm).Stretch();
  dimm.AddComponent<Image>().color = Color{0, 0, 0, 0.6f};

  // Child 1: the window, which pops open and shrinks away on its "Close" trigger.
  GameObject& window = UiKit::AddImage(container, "SettingsWindow", {0.5f, 0.5f}, {900, kMenuHeight}, {0, 0}, kPanel).gameObject();
  auto& animator = window.AddComponent<Animator>();
  PoseView::DefineWindow(animator, window.AddComponent<PoseView>(), UIManager::kCloseTime);
  auto& settings = window.AddComponent<SettingsController>();
  // The rows hang from the window's top edge, so the window can end below the last group it shows:
  // short in battle, long enough for the sign-in in the menu.
  GameObject& rows = world.CreateObject("Rows", &window);
  RectTransform::Of(rows).Place({0.5f, 1.0f}, {900, kMenuHeight}, {0, 0});
  auto& fit = window.AddComponent<SettingsWindowFit>();
  fit.heightWith = kMenuHeight;
  fit.heightWithout = kBattleHeight;
  manager.Settings = &settings;
  Text& title = AddLabel(rows, "Title", {600, 110}, {0, 640}, 64.0f, "Settings");
  title.bold = true;
  Ref<UIManager> owner = &manager;
  AddButton(rows, "CloseButton", {200, 90}, {320, 640}, "Close", [owner] {
    if (owner) owner->CloseSettings();
  });

  // The audio: a switch and a volume slider for the music and for the sound effects.
  manager.MusicButton = &AddAudioSwitch(rows, "MusicButton", MenuArt::MusicIcon(), "Music", 500, [owner] {
    if (owner) owner->MusicClicked();
  });
  settings.MusicBtn = manager.MusicButton->gameObject().GetComponent<Image>();
  settings.MusicBlocker = &AddBlocker(manager.MusicButton->gameObject());
  manager.MusicSlider = &AddSlider(rows, "MusicSlider", {150, 500}, [owner] {
    if (owner) owner->UpdateMusicLevel();
  });
  manager.SoundButton = &AddAudioSwitch(rows, "SoundButton", MenuArt::SoundIcon(), "Sound", 360, [owner] {
    if (owner) owner->SoundClicked();
  });
  settings.SoundBtn = manager.SoundButton->gameObject().GetComponent<Image>();
  settings.SoundBlocker = &AddBlocker(manager.SoundButton->gameObject());
  manager.SoundSlider = &AddSlider(rows, "SoundSlider", {150, 360}, [owner] {
    if (owner) owner->UpdateSoundLevel();
  });

  // In battle: back to the menu, start the level again, and (test builds) win it at once.
  GameObject& gameplay = world.CreateObject("GameplayButtons", &rows);
  RectTransform::Of(gameplay).Place({0.5f, 0.5f}, {860, 400}, {0, 50});
  manager.HomeButton = &AddButton(gameplay, "HomeButton", {250, 110}, {-280, 80}, "Home", [owner] {
    if (owner) owner->GoToMenu();
  });
  manager.ResetButton = &AddButton(gameplay, "ResetButton", {250, 110}, {0, 80}, "Restart", [owner] {
    if (owner) owner->ResetClicked();
  });
  manager.SkipButton = &AddButton(gameplay, "SkipButton", {250, 110}, {280, 80}, "Skip", [owner] {
    if (owner) owner->SkipClicked();
  });
  // The battle's extra effects (capture bursts, stream lines, attack pulses, the pause sign) for players
  // who would rather see the field plain.
  auto effectsCaption = std::make_shared<Ref<Text>>();
  Button& effects = AddButton(gameplay, "EffectsButton", {400, 100}, {-210, -60}, BattleFeedback::SwitchCaption(), [effectsCaption] {
    BattleFeedback::SetEnabled(!BattleFeedback::enabled);
    if (*effectsCaption) (*effectsCaption)->text = BattleFeedback::SwitchCaption();
  });
  *effectsCaption = effects.gameObject().GetComponentInChildren<Text>();
  // Beside it, the sides' colours: the usual ones or a palette safe for colour-blind players, applied
  // to the battle at once.
  auto paletteCaption = std::make_shared<Ref<Text>>();
  World* field = &world;
  Button& palette = AddButton(gameplay, "PaletteButton", {400, 100}, {210, -60}, SideColours::SwitchCaption(), [paletteCaption, field] {
    SideColours::SetColourBlind(!SideColours::colourBlind);
    SideColours::Repaint(*field);
    if (*paletteCaption) (*paletteCaption)->text = SideColours::SwitchCaption();
  });
  *paletteCaption = palette.gameObject().GetComponentInChildren<Text>();
  settings.GameplayButtons = &gameplay;
  settings.HomeBtn = manager.HomeButton;
  settings.SkipBtn = &manager.SkipButton->gameObject();
  gameplay.SetActive(false);

  // In the menu: the cloud sign-in and the social pages.
  GameObject& menu = world.CreateObject("MenuButtons", &rows);
  RectTransform::Of(menu).Place({0.5f, 0.5f}, {900, 900}, {0, -230});
  settings.MenuButtons = &menu;
  fit.group = &menu;
  auto& panel = window.AddComponent<SignInPanel>();
  panel.social = &social;
  AddLabel(menu, "SignInTitle", {800, 80}, {0, 330}, 40.0f, "Sign in to keep your progress in the cloud");
  panel.emailField = &AddEmailField(menu, {800, 100}, {0, 220});
  panel.signInButton = &AddButton(menu, "SignInButton", {360, 100}, {0, 100}, "Sign in");
  Text& status = AddLabel(menu, "SignInStatus", {820, 220}, {0, -60}, 32.0f, "");
  status.wrap = true;
  panel.statusLabel = &status;
  AddLabel(menu, "FollowUs", {800, 70}, {0, -220}, 40.0f, "Follow us");
  panel.facebookButton = &AddButton(menu, "FacebookButton", {360, 100}, {-200, -320}, "Facebook");
  panel.instagramButton = &AddButton(menu, "InstagramButton", {360, 100}, {200, -320}, "Instagram");

  manager.SettingsContainer = &container;
  container.SetActive(false);
}
