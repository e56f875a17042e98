#include "content/GarrisonLabel.h"

#include "content/BattleArt.h"
#include "content/SideTint.h"
#include "gameplay/UnitCounter.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {
// A ring over the whole frame that lets presses through.
Image& AddRing(GameObject& frame, const char* name, Color color) {
  GameObject& o = frame.world().CreateObject(name, &frame);
  RectTransform::Of(o).Stretch();
  auto& image = o.AddComponent<Image>();
  image.sprite = BattleArt::Get("ring");
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// A ring drawn clockwise from the top up to its fillAmount.
Image& AddRingFill(GameObject& frame, const char* name, Color color) {
  Image& image = AddRing(frame, name, color);
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Radial360;
  image.fillOrigin = 2;
  return image;
}
}  // namespace

void GarrisonLabel::LateUpdate() {
  Camera* camera = Camera::main();
  if (!camera || !frame) return;
  const Vec3 screen = camera->WorldToScreenPoint(transform().position());
  const float scale = frame->scaleFactor();
  frame->anchoredPosition = RectTransform::ScreenToCanvas({screen.x, screen.y}, scale > 0 ? scale : 1.0f);
}

void GarrisonLabel::Build(GameObject& object, UnitCounter& counter, const std::string& side) {
  World& world = object.world();
  auto& canvas = object.AddComponent<UICanvas>();
  canvas.referenceResolution = {static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)};
  canvas.sortingOrder = -10;  // under the HUD

  GameObject& frameObj = world.CreateObject("Frame", &object);
  auto& frame = RectTransform::Of(frameObj);
  frame.anchorMin = frame.anchorMax = {0, 0};
  frame.sizeDelta = {kSize, kSize};

  // A soft dark plate under the number: the badge is drawn over the soldiers, and one standing right
  // behind it would otherwise show through the ring's open middle and muddle the digits.
  Image& plate = AddRing(frameObj, "Plate", Color{0.04f, 0.05f, 0.07f, 0.75f});
  plate.sprite = BattleArt::Get("spark");
  AddRing(frameObj, "Back", Color{0, 0, 0, 0.45f});
  counter.CapFill = &AddRingFill(frameObj, "CapFill", BattleArt::SideColor(side));
  counter.CapFill->gameObject().AddComponent<SideTint>().side = side;
  Image& unitFill = AddRingFill(frameObj, "UnitFill", Color{1.0f, 0.92f, 0.5f, 0.9f});
  RectTransform::Of(unitFill.gameObject()).sizeDelta = {-20, -20};
  counter.UnitFill = &unitFill;

  GameObject& label = world.CreateObject("Counter", &frameObj);
  RectTransform::Of(label).Stretch();
  auto& text = label.AddComponent<Text>();
  text.fontSize = 30.0f;
  text.bold = true;
  text.color = Color::White();
  text.raycastTarget = false;
  counter.counter = &text;

  object.AddComponent<GarrisonLabel>().frame = &frame;
}
