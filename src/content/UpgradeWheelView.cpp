/*
 * Builds a tower's upgrade wheel once and then keeps it placed and scaled. Build creates a canvas,
 * a frame, a ring and three buttons under the tower, and stores the pieces the tower needs in the
 * tower's own fields. BuildButton makes the parts the buttons share, and WireButton then adds the
 * upgrade component that answers the click, so it must come second. Afterwards the animator's
 * "Open" bool drives the states, and LateUpdate turns the current state into the frame's scale.
 */
#include "content/UpgradeWheelView.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "content/BattleArt.h"
#include "content/UpgradeWheelButtonLook.h"
#include "gameplay/UpgradeWheelHover.h"
#include "gameplay/PointerController.h"
#include "gameplay/Tower.h"
#include "gameplay/UpgradeArcher.h"
#include "gameplay/UpgradeShield.h"
#include "gameplay/UpgradeTower.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {
constexpr Color kFace{0.98f, 0.86f, 0.45f, 1.0f};

void DefineWheelAnimation(Animator& animator) {
  animator.AddState("Closed", 1.0f, true);
  animator.AddState("Opening", UpgradeWheelView::kOpenTime, false);
  animator.AddState("Open", 1.0f, true);
  animator.AddState("Closing", UpgradeWheelView::kOpenTime, false);
  // Opening can also start from Closing, and Closing from Opening, so a change of "Open" halfway
  // through is followed without waiting for the animation to end.
  for (const char* from : {"Closed", "Closing"}) animator.AddTransition({.from = from, .to = "Opening", .boolName = "Open", .boolValue = true});
  for (const char* from : {"Open", "Opening"}) animator.AddTransition({.from = from, .to = "Closing", .boolName = "Open", .boolValue = false});
  animator.AddTransition({.from = "Opening", .to = "Open", .atEnd = true});
  animator.AddTransition({.from = "Closing", .to = "Closed", .atEnd = true});
}

// The label ignores the pointer, so a price hanging over the button's rim does not block what lies
// under it.
Text& AddLabel(GameObject& parent, const char* name, Vec2 at, float size) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  RectTransform::Of(o).Place({0.5f, 0.5f}, {140.0f, 40.0f}, at);
  auto& text = o.AddComponent<Text>();
  text.fontSize = size;
  text.bold = true;
  text.color = Color::White();
  text.raycastTarget = false;
  return text;
}
}  // namespace

// Position and scale are handled separately: without a main camera or a tower the frame stays
// where it was, but still opens and closes.
void UpgradeWheelView::LateUpdate() {
  if (!frame) return;
  if (Camera* camera = Camera::main(); camera && tower) {
    // Round the tower's body (its first child), not its feet.
    const GameObject* body = tower->gameObject().GetChild(0);
    const Vec3 screen = camera->WorldToScreenPoint((body ? body->transform : tower->transform()).position());
    const float factor = frame->scaleFactor();
    // The frame is anchored to the canvas's corner, so the converted point can be used directly as
    // its position. A factor of zero or less is replaced by 1 before the conversion.
    frame->anchoredPosition = RectTransform::ScreenToCanvas({screen.x, screen.y}, factor > 0 ? factor : 1.0f);
  }
  float scale = 1.0f;
  if (animator) {
    // Progress within the state becomes the scale: 0.075 s into the 0.3 s opening, t and the scale
    // are 0.25. In "Open" no case below matches and the scale stays 1.
    const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    if (animator->IsInState("Opening")) scale = t;
    if (animator->IsInState("Closing")) scale = 1.0f - t;
    if (animator->IsInState("Closed")) scale = 0.0f;
  }
  frame->transform().localScale = {scale, scale, 1.0f};
}

// Makes a button without its click action or price; Build adds both to the returned object.
GameObject& UpgradeWheelView::BuildButton(GameObject& frameObject, Tower& tower, const char* name, const char* icon, Vec2 at) {
  World& world = frameObject.world();
  GameObject& buttonObj = world.CreateObject(name, &frameObject);
  RectTransform::Of(buttonObj).Place({0.5f, 0.5f}, {kButtonSize, kButtonSize}, at);
  auto& face = buttonObj.AddComponent<Image>();
  face.sprite = BattleArt::Get("ring");
  face.color = kFace;
  buttonObj.AddComponent<Button>();
  // The controller is looked up once, here, so it has to be on the tower's object before the wheel
  // is built.
  buttonObj.AddComponent<UpgradeWheelHover>().controller = tower.gameObject().GetComponent<PointerController>();
  auto& animator = buttonObj.AddComponent<Animator>();
  UpgradeWheelButtonLook::DefineAnimation(animator);
  auto& look = buttonObj.AddComponent<UpgradeWheelButtonLook>();
  look.animator = &animator;
  look.face = &face;
  // The look rewrites the face's colour in each late update, so the resting colour has to be given
  // here as well as on the image.
  look.normal = kFace;

  GameObject& iconObj = world.CreateObject("Icon", &buttonObj);
  auto& iconRect = RectTransform::Of(iconObj);
  if (std::string_view(icon) == "arrow") {
    iconRect.Place({0.5f, 0.5f}, {64.0f, 13.0f});  // the arrow picture is 5 : 1
  } else {
    iconRect.Stretch();
    // On a stretched rectangle sizeDelta is relative to the parent, so the icon is 96 - 22 = 74
    // units square, 11 in from each side.
    iconRect.sizeDelta = {-22.0f, -22.0f};
  }
  auto& iconImage = iconObj.AddComponent<Image>();
  iconImage.sprite = BattleArt::Get(icon);
  // Presses on the icon have to reach the button beneath it.
  iconImage.raycastTarget = false;
  return buttonObj;
}

// T is one of the upgrade components. The button must already have its Animator and Button from
// BuildButton, as the Button is used without a null check.
template <class T>
static T& WireButton(GameObject& button, Tower& tower) {
  auto& component = button.AddComponent<T>();
  component.parentTower = &tower;
  component.anim = button.GetComponent<Animator>();
  // The handler holds a Ref and tests it at each click, so it does not rely on the component still
  // being there.
  Ref<T> ref = &component;
  button.GetComponent<Button>()->onClick.Subscribe([ref] {
    if (ref) ref->OnClick();
  });
  return component;
}

void UpgradeWheelView::Build(GameObject& towerObject, Tower& tower) {
  World& world = towerObject.world();
  GameObject& wheel = world.CreateObject("UpgradeWheel", &towerObject);
  auto& canvas = wheel.AddComponent<UICanvas>();
  canvas.referenceResolution = {static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)};
  canvas.sortingOrder = -5;  // over the garrison displays, under the HUD

  GameObject& frameObj = world.CreateObject("Frame", &wheel);
  auto& frame = RectTransform::Of(frameObj);
  // Both anchors sit in the canvas's corner, which the position set in LateUpdate is measured
  // from.
  frame.anchorMin = frame.anchorMax = {0, 0};
  // The side is 2 * 120 + 96 = 336, which just reaches the outer edges of the left and right
  // buttons.
  frame.sizeDelta = {2.0f * kRadius + kButtonSize, 2.0f * kRadius + kButtonSize};

  // The ring counts as the wheel, so the pointer can cross it from the tower to a button and between them.
  GameObject& ringObj = world.CreateObject("Ring", &frameObj);
  auto& ringRect = RectTransform::Of(ringObj);
  ringRect.Stretch();
  // The ring is 336 - 48 = 288 across, so its edge lies 144 from the centre, between the buttons'
  // centres at 120 and their outer edges at 168.
  ringRect.sizeDelta = {-kButtonSize * 0.5f, -kButtonSize * 0.5f};
  auto& ring = ringObj.AddComponent<Image>();
  ring.sprite = BattleArt::Get("ring");
  ring.color = Color{0.1f, 0.08f, 0.05f, 0.55f};
  auto& ringHover = ringObj.AddComponent<UpgradeWheelHover>();
  ringHover.controller = towerObject.GetComponent<PointerController>();
  // Set on the ring alone, which has no Button of its own to take a click.
  ringHover.forwardPresses = true;

  GameObject& towerButton = BuildButton(frameObj, tower, "TowerButton", "tower_body_friendly", {-kRadius, 0.0f});
  GameObject& archerButton = BuildButton(frameObj, tower, "ArcherButton", "arrow", {kRadius, 0.0f});
  GameObject& shieldButton = BuildButton(frameObj, tower, "ShieldButton", "emblem_friendly", {0.0f, kRadius});
  WireButton<UpgradeTower>(towerButton, tower);
  WireButton<UpgradeArcher>(archerButton, tower);
  WireButton<UpgradeShield>(shieldButton, tower);
  // The price sits on the button's lower rim, where it stays clear of the tower in the middle.
  const Vec2 below{0.0f, -kButtonSize * 0.5f + 6.0f};
  tower.towerCost = &AddLabel(towerButton, "Price", below, 30.0f);
  tower.archerCost = &AddLabel(archerButton, "Price", below, 30.0f);
  tower.mageCost = &AddLabel(shieldButton, "Price", below, 30.0f);
  // The looks get their price and tower only now, because the labels did not exist when
  // BuildButton made them.
  for (auto [button, price] : {std::pair{&towerButton, tower.towerCost.get()}, std::pair{&archerButton, tower.archerCost.get()},
                               std::pair{&shieldButton, tower.mageCost.get()}}) {
    auto* look = button->GetComponent<UpgradeWheelButtonLook>();
    look->price = price;
    look->tower = &tower;
  }
  tower.TowerUpgradeButton = &towerButton;
  tower.ArcherUpgradeButton = &archerButton;

  auto& animator = wheel.AddComponent<Animator>();
  DefineWheelAnimation(animator);
  tower.anim = &animator;
  auto& view = wheel.AddComponent<UpgradeWheelView>();
  view.tower = &tower;
  view.frame = &frame;
  view.animator = &animator;
  // Matches the "Closed" state, so the wheel does not start at full size before LateUpdate has
  // first set the scale.
  frameObj.transform.localScale = {0.0f, 0.0f, 1.0f};
  tower.UpgradeWheel = &wheel;
  // Switched off last, once everything is wired; the tower keeps the reference through which it
  // can be switched on.
  wheel.SetActive(false);

  // The particles hang under the tower, not under the wheel, so switching the wheel off does not
  // switch them off too.
  GameObject& sparkle = world.CreateObject("UpgradeParticles", &towerObject);
  sparkle.transform.localPosition = {0.0f, 0.2f, 0.0f};
  tower.UpgradeParticles = &sparkle.AddComponent<ParticleEffect>();
}
