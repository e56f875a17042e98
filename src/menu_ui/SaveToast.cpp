/*
 * Shows a short message when saving fails and takes it away when saving works again or its time is
 * up. Start builds the message hidden and subscribes to the save events; Show and Hide then only
 * switch it on and off. It also refreshes the menu's stats when the loaded profile is replaced.
 */
#include "menu_ui/SaveToast.h"

#include "menu_ui/UIManager.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

std::string SaveToast::MessageFor(const std::string& why) {
  return "Your progress could not be saved (" + why + "). It is tried again at the next save.";
}

void SaveToast::Start() {
  GameObject& root = world().CreateObject("Save toast", &gameObject());
  auto& canvas = root.AddComponent<UICanvas>();
  canvas.referenceResolution = {1080.0f, 1920.0f};
  canvas.sortingOrder = 900;  // over the menus and the HUD, under the save dialogue
  GameObject& panel = world().CreateObject("Panel", &root);
  // Below the menu's stat bar and the battle's balance bar, so neither is hidden while it shows.
  RectTransform::Of(panel).Place({0.5f, 1.0f}, {1000, 170}, {0, -380});
  panel.AddComponent<Image>().color = {0.45f, 0.08f, 0.06f, 0.92f};
  GameObject& labelObject = world().CreateObject("Label", &panel);
  RectTransform::Of(labelObject).Place({0.5f, 0.5f}, {960, 150});
  auto& label = labelObject.AddComponent<Text>();
  label.fontSize = 34;
  label.wrap = true;
  label.color = {1.0f, 0.96f, 0.9f, 1.0f};
  label_ = &label;
  window_ = &root;
  // Hidden before the subscriptions are made, so the first failure finds a complete toast to show.
  root.SetActive(false);

  failed_ = XmlSaver::_saveFailed.Subscribe([this] { Show(MessageFor(XmlSaver::lastFailure)); });
  recovered_ = XmlSaver::_saveRecovered.Subscribe([this] { Hide(); });
  // Looks UIManager up when the event comes, since it may not exist at that time.
  replaced_ = XmlLoader::_profileReplaced.Subscribe([] {
    if (UIManager::Instance) UIManager::Instance->UpdateStats();
  });
}

void SaveToast::OnDestroy() {
  // The handlers for failure and recovery hold this object's pointer, so they must not outlive it.
  XmlSaver::_saveFailed.Unsubscribe(failed_);
  XmlSaver::_saveRecovered.Unsubscribe(recovered_);
  XmlLoader::_profileReplaced.Unsubscribe(replaced_);
}

void SaveToast::Show(const std::string& line) {
  shown_ = line;
  if (label_) label_->text = line;
  if (window_) window_->SetActive(true);
  // Each showing gets its own number. If a second failure comes while the first is on screen,
  // showing_ goes from 1 to 2, and the first timer then finds 1 != 2 and leaves the newer message
  // alone.
  StartRoutine(HideLater(++showing_));
}

void SaveToast::Hide() {
  shown_.clear();
  if (window_) window_->SetActive(false);
}

Routine SaveToast::HideLater(int showing) {
  // Counted in real time, so a paused or slowed game does not keep the message up longer.
  co_await WaitForSecondsRealtime(kShownSeconds);
  if (showing == showing_) Hide();
}
