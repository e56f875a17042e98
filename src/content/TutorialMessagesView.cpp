/*
 * Builds the messages of one of three tutorials under a level's root and wires them to that
 * tutorial's controller. Build finds the towers by tag, creates a hidden message layer through
 * Builder, and lets one BuildTut function add the controller and fill its fields with panels and
 * buttons. Clicks travel back from the buttons to the controller through Call. The panels share
 * one place on the screen and start hidden, so they are meant to be shown one at a time.
 */
#include "content/TutorialMessagesView.h"

#include <functional>
#include <string>

#include "content/TowerHint.h"
#include "content/TutorialIllustrations.h"
#include "content/UiKit.h"
#include "gameplay/EnemyTower.h"
#include "gameplay/Tower.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"
#include "tutorials/Tut1Controller.h"
#include "tutorials/Tut2Controller.h"
#include "tutorials/Tut3Controller.h"

namespace {

constexpr Color kPanelColor{0.09f, 0.12f, 0.2f, 0.94f};
constexpr Color kTitleColor{1.0f, 0.86f, 0.3f, 1.0f};
constexpr Color kNextColor{0.2f, 0.55f, 0.3f, 1.0f};
constexpr Color kSkipColor{0.3f, 0.32f, 0.38f, 0.95f};
// Over the battle HUD (10), under the menu (20) and the windows (50).
constexpr int kLayerOrder = 15;
// The band between the grey tower and the enemy's, on both device shapes.
constexpr Vec2 kPanelAnchor{0.5f, 0.62f};
// Used for the panel's inner edges, the gap beside the picture and the Next button's inset, in the
// canvas's reference pixels.
constexpr float kMargin = 18.0f;

// Measures of a panel for one device shape, in reference pixels; pictureScale multiplies the
// square picture box of 280.
struct Layout {
  Vec2 panel;
  float pictureScale;
  float titleSize;
  float bodySize;
};
// A tablet's view is shorter for its width: the band between the towers is lower there.
Layout LayoutFor(ENUM_Device_Type device) {
  // The picture becomes 280 * 0.8 = 224 high and so fits the panel's 250.
  if (device == ENUM_Device_Type::Tablet) return {{1040.0f, 250.0f}, 0.8f, 40.0f, 32.0f};
  // Here the picture is 280 * 0.95 = 266 high in a panel of 300.
  return {{960.0f, 300.0f}, 0.95f, 48.0f, 36.0f};
}

struct Towers {
  Tower* friendly = nullptr;
  Tower* neutral = nullptr;
  Tower* enemy = nullptr;
};
// Looks at direct children only, and at those with a Tower component. A side without a tower stays
// null, and if several towers share a tag the last one wins.
Towers TowersOf(GameObject& root) {
  Towers t;
  for (GameObject* child : root.children()) {
    Tower* tower = child->GetComponent<Tower>();
    if (!tower) continue;
    if (child->CompareTag("Friendly tower")) t.friendly = tower;
    if (child->CompareTag("Neutral tower")) t.neutral = tower;
    if (child->CompareTag("Enemy tower")) t.enemy = tower;
  }
  return t;
}

// Creates the layer on construction and then adds to it. It keeps only a pointer, so the layer
// stays in the level when the builder goes out of scope at the end of Build.
class Builder {
 public:
  Builder(GameObject& root, ENUM_Device_Type device) : layout_(LayoutFor(device)) {
    layer_ = &root.world().CreateObject("Messages", &root);
    auto& canvas = layer_->AddComponent<UICanvas>();
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.sortingOrder = kLayerOrder;
  }

  GameObject& layer() const { return *layer_; }

  // A message panel: a picture at its left (when `picture` is given), a title and a few plain words.
  GameObject& Panel(const char* name, const std::string& title, const std::string& body,
                    void (*picture)(GameObject&) = nullptr) {
    Image& face = UiKit::AddImage(*layer_, name, kPanelAnchor, layout_.panel, {0, 0}, kPanelColor);
    GameObject& panel = face.gameObject();
    float textLeft = 30.0f;
    if (picture) {
      // The picture must be added before the title and the words: the lines below take the panel's
      // first child to be its box and scale it.
      picture(panel);
      if (GameObject* box = panel.GetChild(0)) {
        box->transform.localScale = {layout_.pictureScale, layout_.pictureScale, 1.0f};
        // On the wide layout this gives 18 + 224 + 36 = 278, on the other 18 + 266 + 36 = 320.
        // Without a picture the text starts at 30 and gets the room the picture would take.
        textLeft = kMargin + TutorialIllustrations::kBoxSize * layout_.pictureScale + 2.0f * kMargin;
      }
    }
    const float textWidth = layout_.panel.x - textLeft - kMargin;
    Text& heading = UiKit::AddLabel(panel, "Title", {0.0f, 1.0f}, {textWidth, layout_.titleSize * 1.3f},
                                    {textLeft, -kMargin}, layout_.titleSize, title);
    heading.bold = true;
    heading.color = kTitleColor;
    heading.alignment = Text::HorizontalAlignment::Left;
    heading.raycastTarget = false;
    // The title takes 1.3 times its size and the words start at 1.5 times, which leaves a small
    // gap. With a title size of 48 the words start at 18 + 72 = 90 and get 300 - 90 - 18 = 192 of
    // height.
    const float bodyTop = kMargin + layout_.titleSize * 1.5f;
    Text& words = UiKit::AddLabel(panel, "Body", {0.0f, 1.0f}, {textWidth, layout_.panel.y - bodyTop - kMargin},
                                  {textLeft, -bodyTop}, layout_.bodySize, body);
    words.wrap = true;
    words.alignment = Text::HorizontalAlignment::Left;
    words.verticalAlignment = Text::VerticalAlignment::Top;
    words.raycastTarget = false;
    panel.SetActive(false);
    return panel;
  }

  // A see-through twin of the panels' frame, for the buttons that sit on them.
  GameObject& ButtonFrame(const char* name) {
    // Has the same anchor and size as a panel but no image, so buttons anchored to its corners
    // line up with the panel on show. One set of buttons can thus serve several messages and stay
    // while the panels change.
    GameObject& frame = layer_->world().CreateObject(name, layer_);
    RectTransform::Of(frame).Place(kPanelAnchor, layout_.panel, {0, 0});
    return frame;
  }
  // Next and skip together, hidden until a message shows them.
  GameObject& MessageButtons(std::function<void()> next, std::function<void()> skip) {
    GameObject& frame = ButtonFrame("Buttons");
    Next(frame, std::move(next));
    Skip(frame, std::move(skip));
    // Hiding the frame hides both buttons, so the controller needs just this one object to switch
    // them.
    frame.SetActive(false);
    return frame;
  }
  static GameObject& Next(GameObject& frame, std::function<void()> onClick) {
    Image& face = UiKit::AddButton(frame, "NextButton", {1.0f, 0.0f}, {210, 80}, {-kMargin, kMargin}, "Next", std::move(onClick));
    face.color = kNextColor;
    return face.gameObject();
  }
  static GameObject& Skip(GameObject& frame, std::function<void()> onClick) {
    // Just above the panel's top right corner, clear of its words.
    Image& face = UiKit::AddButton(frame, "SkipButton", {1.0f, 1.0f}, {170, 64}, {0.0f, 64.0f + 8.0f}, "Skip", std::move(onClick));
    face.color = kSkipColor;
    return face.gameObject();
  }

 private:
  Layout layout_;
  GameObject* layer_ = nullptr;
};

// A button handler that reaches the controller only while it lives.
template <class T>
std::function<void()> Call(T& controller, void (T::*operation)()) {
  Ref<T> ref = &controller;
  return [ref, operation] {
    if (ref) (ref.get()->*operation)();
  };
}

// The tutorial's controller on the level's root, wired to its towers and its message layer.
template <class T>
T& AddScript(GameObject& root, const Towers& towers, Ref<GameObject> T::*layer, Builder& b) {
  auto& c = root.AddComponent<T>();
  c.FriendlyTower = towers.friendly;
  c.NeutralTower = towers.neutral;
  c._EnemyTower = towers.enemy;
  c.*layer = &b.layer();
  return c;
}

void BuildTut1(GameObject& root, const Towers& towers, Builder& b) {
  auto& c = AddScript(root, towers, &Tut1Controller::MessageCanvas, b);
  c.Step2 = &b.Panel("Step2", "Send your soldiers",
                     "Drag from your blue tower to the grey one. Every soldier in it marches there.",
                     TutorialIllustrations::AddDeployAll);
  TowerHint::Build(*c.Step2, towers.friendly, towers.neutral);
  c.Step3 = &b.Panel("Step3", "The tower is yours!",
                     "A tower changes sides when its soldiers run out. Tap a sending tower to stop it.",
                     TutorialIllustrations::AddCancelDeploy);
  c.Step4 = &b.Panel("Step4", "Take the red tower",
                     "Win by taking every red tower. Drag from your towers to the red one.",
                     TutorialIllustrations::AddWinCondition);
  TowerHint::Build(*c.Step4, towers.friendly, towers.enemy);
  GameObject& frame = b.ButtonFrame("Buttons");
  c.NextButton = &Builder::Next(frame, Call(c, &Tut1Controller::NextClick));
  // Only Next is hidden here, not the frame, so Skip is there as soon as the layer is shown. That
  // is why this tutorial does not use MessageButtons.
  c.NextButton->SetActive(false);
  Builder::Skip(frame, Call(c, &Tut1Controller::SkipClick));
}

void BuildTut2(GameObject& root, const Towers& towers, Builder& b) {
  auto& c = AddScript(root, towers, &Tut2Controller::Messages, b);
  c.Step2 = &b.Panel("Step2", "Send half",
                     "Hold your blue tower, tap the grey one with a second finger. Mouse: drag with the right button.",
                     TutorialIllustrations::AddDeploy5);
  TowerHint::Build(*c.Step2, towers.friendly, towers.neutral);
  c.Step3 = &b.Panel("Step3", "Half was enough",
                     "Half the soldiers took the tower. The other half stayed home to guard yours.",
                     TutorialIllustrations::AddTowerCapture);
  c.Step4 = &b.Panel("Step4", "Finish the battle",
                     "Soldiers add to their own towers and take from all others. Take the red tower!",
                     TutorialIllustrations::AddAllTowers);
  TowerHint::Build(*c.Step4, towers.friendly, towers.enemy);
  // Both buttons sit in one hidden frame, so Skip appears together with Next and not before.
  c.Buttons = &b.MessageButtons(Call(c, &Tut2Controller::NextClicked), Call(c, &Tut2Controller::SkipClicked));
}

void BuildTut3(GameObject& root, const Towers& towers, Builder& b) {
  auto& c = AddScript(root, towers, &Tut3Controller::Messages, b);
  // The towers are tested first because a level may lack one; the controller's field then keeps
  // its initial value.
  if (towers.enemy) c.EnemyLogic = towers.enemy->GetComponent<EnemyTower>();
  // Must be set before Step3 is built, since the hint there is placed on this button.
  if (towers.friendly) c.TowerUpgradeButton = towers.friendly->TowerUpgradeButton;
  c.Step1 = &b.Panel("Step1", "A harder enemy",
                     "This red tower fights back. Make your tower stronger before the battle starts.");
  c.Step2 = &b.Panel("Step2", "Open the upgrade wheel", "Press and hold your blue tower until its wheel opens.");
  // No second tower is given, as the step asks for a press on the blue tower and not for a drag.
  TowerHint::Build(*c.Step2, towers.friendly, nullptr);
  // The 10 is plain text and not taken from the upgrade's price, so a change of that price has to
  // be repeated here.
  c.Step3 = &b.Panel("Step3", "Buy an upgrade",
                     "Tap the left button: 10 soldiers buy a tower that trains them twice as fast.");
  TowerHint::BuildOnButton(*c.Step3, c.TowerUpgradeButton);
  c.Step5 = &b.Panel("Step5", "Upgrades cost soldiers",
                     "Spend them on speed, or on archers that shoot enemies walking by. Now attack!");
  TowerHint::Build(*c.Step5, towers.friendly, towers.enemy);
  c.Buttons = &b.MessageButtons(Call(c, &Tut3Controller::NextClicked), Call(c, &Tut3Controller::SkipClicked));
}

}  // namespace

// tutNo counts from 0, so 0 builds the first tutorial. Another number than 0, 1 or 2 adds no
// controller and leaves an empty hidden layer.
void TutorialMessagesView::Build(GameObject& levelRoot, int tutNo, ENUM_Device_Type device) {
  const Towers towers = TowersOf(levelRoot);
  Builder builder(levelRoot, device);
  if (tutNo == 0) BuildTut1(levelRoot, towers, builder);
  if (tutNo == 1) BuildTut2(levelRoot, towers, builder);
  if (tutNo == 2) BuildTut3(levelRoot, towers, builder);
  builder.layer().SetActive(false);
}
