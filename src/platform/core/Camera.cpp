/*
 * Converts between screen pixels and world units for a view centred on the transform's position,
 * and lists the camera in its World while it is enabled. Both conversions pass through a -1 to 1
 * range across the view and flip y, so each undoes the other as long as screen and view have a
 * size.
 */
#include "platform/core/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"

namespace {
// A new World starts with the default screen (and, being new, with no camera).
const bool kReset = StaticReset::Add([] { Screen::Reset(); });
}  // namespace

int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }
float Camera::aspect() const {
  return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

// With size 5 on an 800x600 screen halfW is about 6.67, so pixel (800, 0) lands 6.67 right of the
// centre and 5 above it.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 centre = transform().position();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  // At least 1, so that a screen without a size does not divide by zero.
  const float w = static_cast<float>(std::max(pixelWidth(), 1));
  const float h = static_cast<float>(std::max(pixelHeight(), 1));
  return {centre.x + (screen.x / w * 2.0f - 1.0f) * halfW, centre.y + (1.0f - screen.y / h * 2.0f) * halfH,
          centre.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 centre = transform().position();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  const float w = static_cast<float>(pixelWidth());
  const float h = static_cast<float>(pixelHeight());
  // A view without extent maps to the middle of the screen instead of dividing by zero.
  const float nx = halfW != 0.0f ? (world.x - centre.x) / halfW : 0.0f;
  const float ny = halfH != 0.0f ? (world.y - centre.y) / halfH : 0.0f;
  return {(nx + 1.0f) * 0.5f * w, (1.0f - ny) * 0.5f * h, world.z - centre.z};
}

Camera* Camera::main() {
  const World* world = World::Current();
  return world ? world->mainCamera() : nullptr;
}

void Camera::OnEnable() { world().cameras_.push_back(this); }

void Camera::OnDisable() { std::erase(world().cameras_, this); }
