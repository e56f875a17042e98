/*
 * Lets the player settle which of two saved profiles the game goes on with. Start wires the window
 * to the loader's event, building one in code when the scene set none. The event leads to Open,
 * which fills both captions from the loader's two copies and shows the window. A button press
 * closes it and hands the choice back to XmlLoader, which loads the chosen profile again.
 */
#include "persistence/SaveDialogue.h"

#include "persistence/XmlLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {

constexpr Color kParchment{0.95f, 0.90f, 0.78f, 1.0f};
constexpr Color kInk{0.25f, 0.15f, 0.07f, 1.0f};
constexpr Color kLocalFace{0.55f, 0.72f, 0.95f, 1.0f};  // this device: the friendly blue
constexpr Color kCloudFace{0.85f, 0.85f, 0.90f, 1.0f};

Text& AddLabel(GameObject& parent, const std::string& text, float size, Vec2 box, Vec2 position) {
  GameObject& o = parent.world().CreateObject("Label", &parent);
  RectTransform::Of(o).Place({0.5f, 0.5f}, box, position);
  auto& label = o.AddComponent<Text>();
  label.text = text;
  label.fontSize = size;
  label.color = kInk;
  label.wrap = true;
  return label;
}

Button& AddChoice(GameObject& parent, const char* name, Color face, Vec2 position, Ref<Text>& label) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  RectTransform::Of(o).Place({0.5f, 0.5f}, {760, 250}, position);
  o.AddComponent<Image>().color = face;
  auto& button = o.AddComponent<Button>();
  label = &AddLabel(o, "", 38, {740, 230}, {0, 0});
  return button;
}

}  // namespace

// LevelReached 2 reads "Level 3"; a copy without a stamp reads "never".
std::string SaveDialogue::CopyText(const char* where, const Profile& copy) {
  // LevelReached is the 0-based next level to win; players count levels from 1.
  return std::string(where) + "\nLast played: " + copy.LastPlayed.value_or("never") + "\nLevel " +
         std::to_string(copy.LevelReached + 1);
}

void SaveDialogue::Start() {
  if (!window) BuildLook();
  // A window just built is hidden here, since open_ starts false.
  if (window) window->SetActive(open_);
  subscription_ = XmlLoader::_saveChoiceNeeded.Subscribe([this] { Open(); });
  if (localCopyButton) localClick_ = localCopyButton->onClick.Subscribe([this] { KeepLocalCopy(); });
  if (cloudCopyButton) cloudClick_ = cloudCopyButton->onClick.Subscribe([this] { KeepCloudCopy(); });
}

// The loader's event is static and outlives this component, and its handler captures `this`, so it
// must be removed here. A token of 0 means Start never subscribed.
void SaveDialogue::OnDestroy() {
  if (subscription_) XmlLoader::_saveChoiceNeeded.Unsubscribe(subscription_);
  if (localCopyButton && localClick_) localCopyButton->onClick.Unsubscribe(localClick_);
  if (cloudCopyButton && cloudClick_) cloudCopyButton->onClick.Unsubscribe(cloudClick_);
}

void SaveDialogue::BuildLook() {
  GameObject& root = world().CreateObject("Save dialogue window", &gameObject());
  auto& canvas = root.AddComponent<UICanvas>();
  canvas.referenceResolution = {1080.0f, 1920.0f};
  canvas.sortingOrder = 1000;  // above every menu: nothing else may be pressed until it is answered

  GameObject& dim = world().CreateObject("Dim", &root);
  RectTransform::Of(dim).Stretch();
  dim.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};

  GameObject& panel = world().CreateObject("Panel", &root);
  RectTransform::Of(panel).Place({0.5f, 0.5f}, {880, 900});
  panel.AddComponent<Image>().color = kParchment;
  AddLabel(panel, kTitle, 44, {840, 160}, {0, 320}).bold = true;
  // Positions are centres in a panel reaching from -450 to 450: the 250-high buttons cover -65 to
  // 185 and -375 to -125, below the title's 240 to 400.
  localCopyButton = &AddChoice(panel, "Keep this device", kLocalFace, {0, 60}, localCopyLabel);
  cloudCopyButton = &AddChoice(panel, "Keep cloud", kCloudFace, {0, -250}, cloudCopyLabel);
  window = &root;
}

// The loader has unloaded the profile before raising the event, so each path must end in a Select
// call, at once or through a button; until then saves are dropped.
void SaveDialogue::Open() {
  // With one copy missing there is nothing to choose; the game must not wait for an answer.
  if (!XmlLoader::cloudProfile) return XmlLoader::Get().SelectLocalSave();
  if (!XmlLoader::localProfile) return XmlLoader::Get().SelectCloudSave();
  localCopyText_ = CopyText("This device", *XmlLoader::localProfile);
  cloudCopyText_ = CopyText("Cloud", *XmlLoader::cloudProfile);
  // Labels are optional in a scene's own window; the texts stay readable through the accessors
  // without them.
  if (localCopyLabel) localCopyLabel->text = localCopyText_;
  if (cloudCopyLabel) cloudCopyLabel->text = cloudCopyText_;
  open_ = true;
  if (window) window->SetActive(true);
}

void SaveDialogue::Close() {
  open_ = false;
  if (window) window->SetActive(false);
}

void SaveDialogue::KeepLocalCopy() {
  // Only the first press counts: Close clears open_, so a second press cannot choose again.
  if (!open_ || !XmlLoader::Instance) return;
  Close();
  XmlLoader::Instance->SelectLocalSave();
}

void SaveDialogue::KeepCloudCopy() {
  if (!open_ || !XmlLoader::Instance) return;
  // Closed first because SelectCloudSave raises _profileReplaced before it returns, and its
  // listeners should find the dialogue shut.
  Close();
  XmlLoader::Instance->SelectCloudSave();
}
