#include "content/SettingsWindowView.h"

#include <functional>
#include <string>

#include "content/PoseView.h"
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

// Drawn over a switched-off audio button: a red bar across it.
GameObject& AddBlocker(GameObject& button) {
  Image& bar = UiKit::AddImage(button, "Blocker", {0.5f, 0.5f}, {240, 14}, {0, 0}, Color{0.9f, 0.2f, 0.15f, 0.95f});
  bar.raycastTarget = false;
  bar.gameObject().SetActive(false);
  return bar.gameObject();
}

// A volume slider: a dark track, its gold fill and a round handle that follow the value.
Slider& AddSlider(GameObject& parent, const char* name, Vec2 position, std::function<void()> onChanged) {
  Image& track = UiKit::AddImage(parent, name, {0.5f, 0.5f}, {500, 60}, position, Color{0.06f, 0.07f, 0.12f, 1});
  GameObject& o = track.gameObject();
  auto& slider = o.AddComponent<Slider>();
  Image& fill = UiKit::AddImage(o, "Fill", {0.5f, 0.5f}, {500, 60}, {0, 0}, Color{0.98f, 0.8f, 0.25f, 1});
  fill.type = Image::Type::Filled;
  fill.raycastTarget = false;
  slider.fillImage = &fill;
  Image& handle = UiKit::AddImage(o, "Handle", {0.0f, 0.5f}, {70, 90}, {0, 0}, Color::White());
  handle.raycastTarget = false;
  auto& handleRect = *handle.gameObject().GetComponent<RectTransform>();
  handleRect.pivot = {0.5f, 0.5f};
  slider.handle = &handleRect;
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
  GameObject& window = UiKit::AddImage(container, "SettingsWindow", {0.5f, 0.5f}, {900, 1460}, {0, 0}, kPanel).gameObject();
  auto& animator = window.AddComponent<Animator>();
  PoseView::DefineWindow(animator, window.AddComponent<PoseView>(), UIManager::kCloseTime);
  auto& settings = window.AddComponent<SettingsController>();
  manager.Settings = &settings;
  Text& title = AddLabel(window, "Title", {600, 110}, {0, 640}, 64.0f, "Settings");
  title.bold = true;
  Ref<UIManager> owner = &manager;
  AddButton(window, "CloseButton", {200, 90}, {320, 640}, "Close", [owner] {
    if (owner) owner->CloseSettings();
  });

  // The audio: a switch and a volume slider for the music and for the sound effects.
  manager.MusicButton = &AddButton(window, "MusicButton", {260, 100}, {-270, 500}, "Music", [owner] {
    if (owner) owner->MusicClicked();
  });
  settings.MusicBtn = manager.MusicButton->gameObject().GetComponent<Image>();
  settings.MusicBlocker = &AddBlocker(manager.MusicButton->gameObject());
  manager.MusicSlider = &AddSlider(window, "MusicSlider", {130, 500}, [owner] {
    if (owner) owner->UpdateMusicLevel();
  });
  manager.SoundButton = &AddButton(window, "SoundButton", {260, 100}, {-270, 360}, "Sound", [owner] {
    if (owner) owner->SoundClicked();
  });
  settings.SoundBtn = manager.SoundButton->gameObject().GetComponent<Image>();
  settings.SoundBlocker = &AddBlocker(manager.SoundButton->gameObject());
  manager.SoundSlider = &AddSlider(window, "SoundSlider", {130, 360}, [owner] {
    if (owner) owner->UpdateSoundLevel();
  });

  // In battle: back to the menu, start the level again, and (test builds) win it at once.
  GameObject& gameplay = world.CreateObject("GameplayButtons", &window);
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
  settings.GameplayButtons = &gameplay;
  settings.HomeBtn = manager.HomeButton;
  settings.SkipBtn = &manager.SkipButton->gameObject();
  gameplay.SetActive(false);

  // In the menu: the cloud sign-in and the social pages.
  GameObject& menu = world.CreateObject("MenuButtons", &window);
  RectTransform::Of(menu).Place({0.5f, 0.5f}, {900, 900}, {0, -230});
  settings.MenuButtons = &menu;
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
