#pragma once
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

// The menu camera's companion to the panel slide: moves the camera between the same three places
// along its own curve. Nothing in the game calls its moves; they are there for controls to bind.
class MainMenuCameraController : public Component {
 public:
  static inline MainMenuCameraController* Instance = nullptr;
  static inline Event OnMovementFinished;

  // Set with the scene: world positions of the camera.
  Vec3 castlePosition{}, shopPosition{}, mapPosition{};
  float transitionTime = 0.4f;
  AnimationCurve movement = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void MoveToCastlePos();
  void MoveToShopPos();
  void MoveToMapPos();

 private:
  Routine MoveTo(Vec3 end);
};
