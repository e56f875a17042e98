#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

// Draws a sprite in the world at its object's position, rotation and scale, tinted by `color`.
// Lower sorting orders are drawn first (behind); equal orders keep the order the renderers were made in.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  bool visible = true;  // hides the sprite without disabling the component

  std::uint64_t creationIndex() const { return creationIndex_; }

  // The sprite's four corners in world space (bottom-left, bottom-right, top-right, top-left of the
  // image as shown, flips applied) and the texture coordinates that go with them.
  struct Quad {
    std::array<Vec2, 4> corners;
    std::array<Vec2, 4> uvs;
  };
  Quad WorldQuad() const;

  void OnEnable() override;
  void OnDisable() override;

  // Renderers that are enabled on active objects, in no particular order. Kept up to date on enable
  // and disable, so a frame never walks the scene to find them.
  static const std::vector<SpriteRenderer*>& Registered();
  // The registered renderers that have a sprite and are visible, in drawing order.
  static void CollectDrawOrder(std::vector<const SpriteRenderer*>& out);

 private:
  static constexpr std::size_t kUnregistered = static_cast<std::size_t>(-1);
  void Unregister();

  std::uint64_t creationIndex_;
  std::size_t slot_ = kUnregistered;
};
