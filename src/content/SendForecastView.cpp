/*
 * Shows a forecast plate beside the tower that the current drag points at. Each LateUpdate takes
 * the drag from the gameplay manager, asks SendForecast for the outcome, and either hides the
 * plate or fills in its two labels and places it. Build creates the canvas, the plate and the
 * labels, wires them into the view and takes the walking pace from the tunables. The view holds no
 * battle state of its own, so a forecast lasts one frame.
 */
#include "content/SendForecastView.h"

#include <algorithm>

#include "content/BattleFeedback.h"
#include "content/Tunables.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {
constexpr Vec2 kPlateSize{280, 76};
// Beside the tower the arrow points at, clear of its walls and its garrison badge, in canvas units from
// the tower's centre.
constexpr Vec2 kBesideTower{240, 30};
const Color kTick{0.35f, 0.9f, 0.4f, 1};
const Color kCross{1.0f, 0.35f, 0.3f, 1};
}  // namespace

std::string SendForecastView::Numbers(const SendForecast::Result& result) {
  if (result.reinforces) return "+" + std::to_string(result.arriving);
  return std::to_string(result.arriving) + " \u2192 " + std::to_string(result.defenders);
}

std::string SendForecastView::Mark(const SendForecast::Result& result) {
  if (result.reinforces) return "";
  return result.takes ? "\u2713" : "\u2717";
}

void SendForecastView::LateUpdate() {
  if (!plate || !numbers || !mark) return;
  const GameplayManager* gm = GameplayManager::Instance;
  const GameplayManager::Drag drag = gm ? gm->CurrentDrag() : GameplayManager::Drag{};
  const Tower* source = drag.source;
  const Tower* target = drag.target ? drag.target->GetComponent<Tower>() : nullptr;  // none onto the boss
  std::optional<SendForecast::Result> result;
  // A drag without a target tower, or back onto its source, leaves the result empty, which hides
  // the plate below.
  if (BattleFeedback::enabled && source && target && source != target && !GameplayManager::gameOver) {
    SendForecast::Pace now = pace;
    // With time stopped deltaTime is 0, and the forecast keeps the 1/30 s that Build put into the
    // pace.
    if (Time::deltaTime > 0.0f) now.frameSeconds = Time::deltaTime;
    result = SendForecast::Of(*source, *target, now);
  }
  plate->gameObject().SetActive(result.has_value());
  Camera* camera = Camera::main();
  if (!result || !camera) return;
  numbers->text = Numbers(*result);
  mark->text = Mark(*result);
  mark->color = result->takes ? kTick : kCross;
  const Vec3 screen = camera->WorldToScreenPoint(target->transform().position());
  // A scale factor that is not yet positive counts as 1, since the canvas size below is divided by
  // it.
  const float scale = plate->scaleFactor() > 0 ? plate->scaleFactor() : 1.0f;
  const Vec2 tower = RectTransform::ScreenToCanvas({screen.x, screen.y}, scale);
  const Vec2 canvas{static_cast<float>(Screen::width) / scale, static_cast<float>(Screen::height) / scale};
  // On the tower's right, or on its left where the right has no room; kept whole on the screen.
  Vec2 at = tower + kBesideTower;
  // On a canvas 1080 wide, a tower at x = 750 puts the plate's centre at 990 and its right edge at
  // 1130, so it moves to 510.
  if (at.x + kPlateSize.x / 2 > canvas.x) at.x = tower.x - kBesideTower.x;
  // The limits are half a plate from each edge; std::clamp needs the canvas to be at least as
  // large as the plate.
  at.x = std::clamp(at.x, kPlateSize.x / 2, canvas.x - kPlateSize.x / 2);
  at.y = std::clamp(at.y, kPlateSize.y / 2, canvas.y - kPlateSize.y / 2);
  plate->anchoredPosition = at;
}

SendForecastView& SendForecastView::Build(World& world, const Tunables& tunables) {
  GameObject& obj = world.CreateObject("SendForecast");
  auto& canvas = obj.AddComponent<UICanvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.sortingOrder = -5;  // over the garrison badges, under the pause dimmer and the HUD
  auto& view = obj.AddComponent<SendForecastView>();
  view.pace = {tunables.unit.moveTime, tunables.arrow.moveTime, 1.0f / 30.0f};

  // The plate is a child object, so hiding it leaves the view's own object active and LateUpdate
  // can show it again.
  GameObject& plateObj = world.CreateObject("Plate", &obj);
  auto& plate = RectTransform::Of(plateObj);
  plate.anchorMin = plate.anchorMax = {0, 0};
  plate.sizeDelta = kPlateSize;
  auto& back = plateObj.AddComponent<Image>();
  back.color = Color{0.05f, 0.07f, 0.1f, 0.82f};
  // Neither the plate nor its labels take presses, so they don't get between the finger and the
  // field.
  back.raycastTarget = false;
  auto label = [&](const char* name, Vec2 anchor, Vec2 size, Vec2 position) -> Text& {
    GameObject& o = world.CreateObject(name, &plateObj);
    RectTransform::Of(o).Place(anchor, size, position);
    auto& text = o.AddComponent<Text>();
    text.fontSize = 44;
    text.bold = true;
    text.color = Color::White();
    text.raycastTarget = false;
    return text;
  };
  // Placed by their outer edges: the numbers from the left, the mark against the right.
  view.numbers = &label("Numbers", {0.0f, 0.5f}, {200, 70}, {12, 0});
  view.mark = &label("Mark", {1.0f, 0.5f}, {56, 70}, {-10, 0});
  view.plate = &plate;
  plateObj.SetActive(false);
  return view;
}
