#include "menu_ui/MainMenuCameraController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"

namespace {
const bool kReset = StaticReset::Add([] {
  MainMenuCameraController::Instance = nullptr;
  MainMenuCameraController::OnMovementFinished.Clear();
});
}  // namespace

void MainMenuCameraController::Awake() {
  ClaimInstance(Instance, *this);
}

// The scene sets the positions after creating the component, so the camera takes its place here.
void MainMenuCameraController::Start() { gameObject().transform.localPosition = castlePosition; }

void MainMenuCameraController::OnDestroy() { ReleaseInstance(Instance, *this); }

void MainMenuCameraController::MoveToCastlePos() { StartRoutine(MoveTo(castlePosition)); }
void MainMenuCameraController::MoveToShopPos() { StartRoutine(MoveTo(shopPosition)); }
void MainMenuCameraController::MoveToMapPos() { StartRoutine(MoveTo(mapPosition)); }

// As the panel slide: a transition time of zero or less jumps to the end.
Routine MainMenuCameraController::MoveTo(Vec3 end) {
  Transform& t = gameObject().transform;
  const Vec3 start = t.localPosition;
  if (transitionTime <= 0.0f) t.localPosition = end;
  for (float elapsed = 0.0f; transitionTime > 0.0f && elapsed < transitionTime;) {
    elapsed += Time::deltaTime;
    const float f = std::clamp(movement.Evaluate(elapsed / transitionTime), 0.0f, 1.0f);
    t.localPosition = start + (end - start) * f;
    co_await NextFrame();
  }
  OnMovementFinished.Invoke();
}
