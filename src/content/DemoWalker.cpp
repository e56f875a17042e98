/*
 * A coroutine started in Start moves the object, and LateUpdate sorts the sprite by the position
 * reached in that frame.
 */
#include "content/DemoWalker.h"

#include <algorithm>
#include <utility>

#include "helpers/SpriteSorting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

void DemoWalker::Start() { StartRoutine(MarchCoroutine()); }

Routine DemoWalker::MarchCoroutine() {
  // The end points are copied once, so later changes to `from` and `to` have no effect, while
  // `speed` is read every frame.
  Vec2 a = from, b = to;
  while (true) {
    transform().SetPosition(a);
    for (float t = 0.0f; t < 1.0f;) {
      co_await NextFrame();
      // Dividing by the distance keeps the speed in world units: 5.37 units at 0.7 take about 7.7
      // s. The floor of 0.01 prevents a division by zero when both points coincide.
      t += Time::deltaTime * speed / std::max(0.01f, Vec2::Distance(a, b));
      transform().SetPosition(Vec2::Lerp(a, b, std::min(t, 1.0f)));
    }
    co_await WaitForSeconds(0.5f);
    std::swap(a, b);
  }
}

void DemoWalker::LateUpdate() {
  if (auto* sr = GetComponent<SpriteRenderer>()) SpriteSorting::SetSpriteSortOrder(transform(), *sr);
}
