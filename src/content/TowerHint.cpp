/*
 * Places a pulsing ring, and for a send a gliding marker, over things that may move on screen. The
 * builders create the parts under a message panel; each late update then finds the targets' places
 * again, converts them to the panel's units and derives both motions from one shared phase of the
 * game time. A part whose target can't be placed is hidden until it can.
 */
#include "content/TowerHint.h"

#include <algorithm>
#include <cmath>

#include "content/BattleArt.h"
#include "gameplay/Tower.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr Color kHintColor{1.0f, 0.86f, 0.3f, 1.0f};

Image& AddPart(GameObject& parent, const char* name, const char* art, Vec2 size) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  RectTransform& rt = RectTransform::Of(o);
  // Anchored to the bottom-left corner, the part's position counts from the same origin that
  // PlaceOf measures from.
  rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = size;
  auto& image = o.AddComponent<Image>();
  image.sprite = BattleArt::Get(art);
  image.color = kHintColor;
  image.raycastTarget = false;  // presses go through to the tower under it
  return image;
}

void MoveTo(Image& part, Vec2 at, float scale, float alpha) {
  if (auto* rt = part.gameObject().GetComponent<RectTransform>()) rt->anchoredPosition = at;
  part.transform().localScale = {scale, scale, 1.0f};
  part.color.a = alpha;
}
}  // namespace

TowerHint& TowerHint::Build(GameObject& panel, Ref<Tower> from, Ref<Tower> to) {
  GameObject& o = panel.world().CreateObject("Hint", &panel);
  RectTransform::Of(o).Stretch();
  auto& hint = o.AddComponent<TowerHint>();
  hint.from = std::move(from);
  hint.to = std::move(to);
  hint.ring = &AddPart(o, "Ring", "ring", {230, 230});
  // Tests the member, since the parameter has been moved from. Without a target no marker exists,
  // and LateUpdate takes that as a ring alone.
  if (hint.to) {
    // A soldier marching the way of the drag: the finger's way and what it sets going, in one.
    hint.marker = &AddPart(o, "Marker", "soldier_friendly_walk_0", {110, 110});
    hint.marker->color = Color::White();
  }
  return hint;
}

TowerHint& TowerHint::BuildOnButton(GameObject& panel, Ref<GameObject> button) {
  TowerHint& hint = Build(panel, nullptr, nullptr);
  hint.uiTarget = std::move(button);
  return hint;
}

// The hint is stretched over its parent, so the parent's corner serves as the origin for the parts
// too.
Vec2 TowerHint::ParentOrigin() const {
  const GameObject* parent = gameObject().parent();
  const auto* rt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!rt) return {0.0f, 0.0f};
  const Rect r = rt->CanvasRect();
  return {r.x, r.y};
}

bool TowerHint::PlaceOf(const Tower* tower, Vec2& out) const {
  const Camera* camera = Camera::main();
  const auto* rt = gameObject().GetComponent<RectTransform>();
  if (!tower || !camera || !rt) return false;
  const Vec3 screen = camera->WorldToScreenPoint(tower->transform().position());
  out = RectTransform::ScreenToCanvas({screen.x, screen.y}, rt->scaleFactor()) - ParentOrigin();
  return true;
}

bool TowerHint::PlaceOf(const GameObject& element, Vec2& out) const {
  const auto* target = element.GetComponent<RectTransform>();
  const auto* rt = gameObject().GetComponent<RectTransform>();
  // A hidden button counts as having no place, so the ring disappears with it. On failure `out` is
  // left untouched.
  if (!target || !rt || !element.activeInHierarchy()) return false;
  out = RectTransform::ScreenToCanvas(target->ScreenRect().center(), rt->scaleFactor()) - ParentOrigin();
  return true;
}

void TowerHint::LateUpdate() {
  Vec2 start{}, end{};
  // A button takes precedence over the tower.
  const bool hasStart = uiTarget ? PlaceOf(*uiTarget, start) : PlaceOf(from.get(), start);
  const bool hasEnd = marker && PlaceOf(to.get(), end);
  // Game time runs on while the battle is paused, so the hint moves while a message waits.
  const float phase = static_cast<float>(std::fmod(Time::time, static_cast<double>(kPeriod))) / kPeriod;
  if (ring) {
    ring->gameObject().SetActive(hasStart);
    // Two pulses fit in one period: phase 0.6 doubles to 1.2 and wraps to 0.2. Over each pulse the
    // ring grows from 0.8 to 1.3 times its size while it fades out.
    const float pulse = std::fmod(phase * 2.0f, 1.0f);
    if (hasStart) MoveTo(*ring, start, 0.8f + 0.5f * pulse, 1.0f - pulse);
  }
  if (marker) {
    marker->gameObject().SetActive(hasStart && hasEnd);
    if (!hasStart || !hasEnd) return;
    // The glide takes three quarters of the period and eases out; the marker then rests on the target.
    const float t = std::min(phase / 0.75f, 1.0f);
    // Fast at first, slow at the end: at phase 0.375 t is 0.5, and the marker has already covered
    // 0.75 of the way.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    MoveTo(*marker, start + (end - start) * eased, 1.0f, 1.0f);
  }
}
