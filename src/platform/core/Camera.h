#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// An orthographic camera that fills the whole screen. Its object's world position is the centre of the
// view; rotation is not supported (the game never turns a camera).
//
// Screen points are in pixels, origin at the top-left corner, y downward (see Screen.h). World points
// have y upward. The z of a screen point is the distance in front of the camera, so a screen point at
// depth 0 maps to a world point at the camera's own z.
class Camera final : public Component {
 public:
  float orthographicSize = 5.0f;  // half the view's height, in world units
  Color backgroundColor{0.2f, 0.3f, 0.2f, 1.0f};

  // The camera draws to the whole screen, so its pixel size is the screen's.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The current World's main camera (World::mainCamera); none without a World.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
};
