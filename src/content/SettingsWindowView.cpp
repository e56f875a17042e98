#include "content/SettingsWindowView.h"

#include <functional>
#include <string>

#include "content/UiKit.h"
#include "menu_ui/SignInPanel.h"
#include "menu_ui/UIManager.h"
#include "persistence/FacebookConnection.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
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

}  // namespace

void SettingsWindowView::Build(GameObject& overlay, UIManager& manager, FacebookConnection& social) {
  World& world = overlay.world();
  GameObject& container = world.CreateObject("SettingsContainer", &overlay);
  RectTransform::Of(container).Stretch();

  // Child 0: the dimmer over the scene; it takes the presses that miss the window.
  GameObject& dimm = world.CreateObject("SettingsDimm", &container);
  RectTransform::Of(dimm).Stretch();
  dimm.AddComponent<Image>().color = Color{0, 0, 0, 0.6f};

  // Child 1: the window.
  GameObject& window = UiKit::AddImage(container, "SettingsWindow", {0.5f, 0.5f}, {900, 1000}, {0, 0}, kPanel).gameObject();
  Text& title = AddLabel(window, "Title", {600, 110}, {0, 410}, 64.0f, "Settings");
  title.bold = true;
  Ref<UIManager> owner = &manager;
  AddButton(window, "CloseButton", {200, 90}, {320, 410}, "Close", [owner] {
    if (owner) owner->CloseSettings();
  });

  auto& panel = window.AddComponent<SignInPanel>();
  panel.social = &social;
  AddLabel(window, "SignInTitle", {800, 80}, {0, 260}, 40.0f, "Sign in to keep your progress in the cloud");
  panel.emailField = &AddEmailField(window, {800, 100}, {0, 150});
  panel.signInButton = &AddButton(window, "SignInButton", {360, 100}, {0, 30}, "Sign in");
  Text& status = AddLabel(window, "SignInStatus", {820, 220}, {0, -130}, 32.0f, "");
  status.wrap = true;
  panel.statusLabel = &status;

  AddLabel(window, "FollowUs", {800, 70}, {0, -290}, 40.0f, "Follow us");
  panel.facebookButton = &AddButton(window, "FacebookButton", {360, 100}, {-200, -390}, "Facebook");
  panel.instagramButton = &AddButton(window, "InstagramButton", {360, 100}, {200, -390}, "Instagram");

  manager.SettingsContainer = &container;
  container.SetActive(false);
}
