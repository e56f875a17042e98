#include "content/TutorialIllustrations.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "content/BattleArt.h"
#include "content/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorials/Tut1AllTowers.h"
#include "tutorials/Tut1CancelDeploy.h"
#include "tutorials/Tut1Deploy5.h"
#include "tutorials/Tut1DeployAll.h"
#include "tutorials/Tut1TowerCapture.h"
#include "tutorials/Tut1WinCondition.h"

namespace {

constexpr Vec2 kTowerSize{116.0f, 140.0f};
// Where the pictures' towers stand in the box: the sender low on the left, the target high on the right.
constexpr Vec2 kSender{-66.0f, -30.0f};
constexpr Vec2 kTarget{66.0f, 62.0f};

GameObject& Box(GameObject& panel) {
  GameObject& box = UiKit::AddImage(panel, "Picture", {0.0f, 0.5f}, {TutorialIllustrations::kBoxSize, TutorialIllustrations::kBoxSize},
                                    {20.0f, 0.0f}, Color{0.05f, 0.07f, 0.11f, 0.9f})
                        .gameObject();
  if (auto* picture = box.GetComponent<Image>()) picture->raycastTarget = false;
  return box;
}

// A mini tower of a side with its garrison number on it.
struct MiniTower {
  GameObject* body;
  Text* number;
};
MiniTower AddTower(GameObject& box, const char* name, std::string_view side, Vec2 at) {
  Image& body = UiKit::AddImage(box, name, {0.5f, 0.5f}, kTowerSize, at, Color::White());
  std::string art = "tower_body_";
  art += side;
  body.sprite = BattleArt::Get(art);
  body.raycastTarget = false;
  // The number on a dark plate at the tower's foot, where the battle shows garrisons.
  Image& plate = UiKit::AddImage(body.gameObject(), "Garrison", {0.5f, 0.0f}, {76, 52}, {0, -26}, Color{0.1f, 0.12f, 0.16f, 1.0f});
  plate.raycastTarget = false;
  Text& number = UiKit::AddLabel(plate.gameObject(), "Number", {0.5f, 0.5f}, {90, 52}, {0, 0}, 40.0f, "");
  number.bold = true;
  number.raycastTarget = false;
  return {&body.gameObject(), &number};
}

// The picture's animation: one looping clip whose events are bound to the picture's operations.
class Clip {
 public:
  Clip(GameObject& box, float length) : animator_(box.AddComponent<Animator>()), clip_(animator_.AddState("Loop", length, true)) {}
  Clip& At(float time, const char* event, std::function<void()> action) {
    clip_.AddEvent(time, event);
    Bind(event, std::move(action));
    return *this;
  }
  // The same event `count` times, `step` seconds apart from `from`.
  Clip& Every(float from, float step, int count, const char* event, std::function<void()> action) {
    for (int i = 0; i < count; ++i) clip_.AddEvent(from + step * static_cast<float>(i), event);
    Bind(event, std::move(action));
    return *this;
  }

 private:
  void Bind(const char* event, std::function<void()> action) {
    if (bound_.insert(event).second) animator_.AddEventListener(event, std::move(action));
  }
  Animator& animator_;
  AnimationClip& clip_;
  std::set<std::string> bound_;
};

// Binds a component's operation for a clip event; the component may be gone with its panel.
template <class T>
std::function<void()> Call(T& component, void (T::*operation)()) {
  Ref<T> ref = &component;
  return [ref, operation] {
    if (ref) (ref.get()->*operation)();
  };
}

// A sender and a target whose numbers the picture counts down.
template <class T>
T& Counters(GameObject& box, const char* targetSide, MiniTower* targetOut = nullptr) {
  const MiniTower sender = AddTower(box, "Sender", "friendly", kSender);
  const MiniTower target = AddTower(box, "Target", targetSide, kTarget);
  if (targetOut) *targetOut = target;
  auto& picture = box.AddComponent<T>();
  picture.FriendText = sender.number;
  picture.EnemyText = target.number;
  return picture;
}

// A ring over a mini tower for the moment a finger taps it.
GameObject& AddTap(GameObject& box, Vec2 at) {
  Image& ring = UiKit::AddImage(box, "Tap", {0.5f, 0.5f}, {150, 150}, at, Color{1.0f, 0.86f, 0.3f, 1.0f});
  ring.sprite = BattleArt::Get("ring");
  ring.raycastTarget = false;
  ring.gameObject().SetActive(false);
  return ring.gameObject();
}

std::function<void()> Shown(GameObject& object, bool shown) {
  Ref<GameObject> ref = &object;
  return [ref, shown] {
    if (ref) ref->SetActive(shown);
  };
}

// The counter pictures' animation: both numbers reset at the start of each pass, then `leaving`
// soldiers leave the sender `step` seconds apart and `arriving` of them reach the target `lag` later.
Clip Stream(GameObject& box, Tut1CounterPair& picture, float length, float step, int leaving, int arriving, float lag) {
  Clip clip(box, length);
  clip.At(0.0f, "ResetIt", Call(picture, &Tut1CounterPair::ResetIt))
      .Every(0.4f, step, leaving, "DecFriend", Call(picture, &Tut1CounterPair::DecFriend))
      .Every(0.4f + lag, step, arriving, "DecEnemy", Call(picture, &Tut1CounterPair::DecEnemy));
  return clip;
}

}  // namespace

void TutorialIllustrations::AddDeployAll(GameObject& panel) {
  GameObject& box = Box(panel);
  Stream(box, Counters<Tut1DeployAll>(box, "neutral"), 4.2f, 0.35f, 7, 7, 0.4f);
}

void TutorialIllustrations::AddCancelDeploy(GameObject& panel) {
  GameObject& box = Box(panel);
  auto& picture = Counters<Tut1CancelDeploy>(box, "enemy");
  GameObject& tap = AddTap(box, kSender);
  Stream(box, picture, 4.0f, 0.4f, 3, 3, 0.4f)
      .At(1.5f, "TapDown", Shown(tap, true))
      .At(2.1f, "TapUp", Shown(tap, false));
}

void TutorialIllustrations::AddWinCondition(GameObject& panel) {
  GameObject& box = Box(panel);
  MiniTower enemy{};
  auto& picture = Counters<Tut1WinCondition>(box, "enemy", &enemy);
  picture.oldEnemy = enemy.body;
  const MiniTower taken = AddTower(box, "Taken", "friendly", kTarget);
  taken.number->text = std::to_string(0);  // the garrison a capture leaves
  picture.newFriend = taken.body;
  Text& victory = UiKit::AddLabel(box, "Victory", {0.5f, 1.0f}, {270, 60}, {0, -6}, 44.0f, "Victory!");
  victory.bold = true;
  victory.color = Color{1.0f, 0.86f, 0.3f, 1.0f};
  victory.raycastTarget = false;
  picture.VictoryScreen = &victory.gameObject();
  Stream(box, picture, 5.0f, 0.4f, 5, 4, 0.3f)
      .At(2.6f, "SwapTowers", Call(picture, &Tut1WinCondition::SwapTowers))
      .At(2.8f, "Victory", Shown(victory.gameObject(), true));
}

void TutorialIllustrations::AddDeploy5(GameObject& panel) {
  GameObject& box = Box(panel);
  Stream(box, Counters<Tut1Deploy5>(box, "neutral"), 3.6f, 0.3f, 5, 5, 0.3f);
}

void TutorialIllustrations::AddTowerCapture(GameObject& panel) {
  GameObject& box = Box(panel);
  const MiniTower sender = AddTower(box, "Sender", "friendly", kSender);
  const MiniTower grey = AddTower(box, "Target", "neutral", kTarget);
  const MiniTower blue = AddTower(box, "Taken", "friendly", kTarget);
  auto& picture = box.AddComponent<Tut1TowerCapture>();
  picture.NeutralText = sender.number;  // the sender's garrison, which the soldiers leave
  picture.EnemyText = grey.number;
  picture.FriendText = blue.number;
  picture.EnemyTower = grey.body;
  picture.FriendTower = blue.body;
  Clip(box, 4.0f)
      .At(0.0f, "ResetCounter", Call(picture, &Tut1TowerCapture::ResetCounter))
      .At(0.0f, "FlipToEnemy", Call(picture, &Tut1TowerCapture::FlipToEnemy))
      .Every(0.6f, 0.4f, 4, "DecrementCounter", Call(picture, &Tut1TowerCapture::DecrementCounter))
      .At(2.2f, "FlipToFriendly", Call(picture, &Tut1TowerCapture::FlipToFriendly));
}

void TutorialIllustrations::AddAllTowers(GameObject& panel) {
  GameObject& box = Box(panel);
  const MiniTower friendly = AddTower(box, "Friendly", "friendly", {-80.0f, -30.0f});
  const MiniTower neutral = AddTower(box, "Neutral", "neutral", {0.0f, 62.0f});
  const MiniTower enemy = AddTower(box, "Enemy", "enemy", {80.0f, -30.0f});
  auto& picture = box.AddComponent<Tut1AllTowers>();
  picture.FriendText = friendly.number;
  picture.NeutralText = neutral.number;
  picture.EnemyText = enemy.number;
  Clip(box, 4.6f)
      .At(0.0f, "ResetText", Call(picture, &Tut1AllTowers::ResetText))
      .At(1.0f, "FriendlyUnitsEnter", Call(picture, &Tut1AllTowers::FriendlyUnitsEnter))
      .At(2.3f, "ResetText", Call(picture, &Tut1AllTowers::ResetText))
      .At(3.0f, "EnemyUnitsEnter", Call(picture, &Tut1AllTowers::EnemyUnitsEnter));
}
