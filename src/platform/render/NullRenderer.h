#pragma once
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

// Draws nothing: the headless backend. It does no per-object work unless asked to record the order
// the world's sprites would be drawn in (tests and the headless runner read that).
class NullRenderer : public Renderer {
 public:
  void RenderFrame(World& world) override;

  bool recordDrawOrder = false;
  const std::vector<Ref<const SpriteRenderer>>& lastDrawOrder() const { return lastDrawOrder_; }
  int framesRendered() const { return framesRendered_; }

 private:
  std::vector<Ref<const SpriteRenderer>> lastDrawOrder_;
  std::vector<const SpriteRenderer*> scratch_;
  int framesRendered_ = 0;
};
