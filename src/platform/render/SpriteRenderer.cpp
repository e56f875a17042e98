/*
 * Keeps a list of enabled renderers, sorts the drawable ones for a frame and computes each one's
 * world-space quad. OnEnable adds a renderer, and OnDisable or destruction removes it. Each
 * renderer remembers its own slot in the list, so removal needs no search.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace {
std::vector<SpriteRenderer*>& Enabled() {
  static std::vector<SpriteRenderer*> renderers;
  return renderers;
}
std::uint64_t nextCreationIndex = 0;
}  // namespace

SpriteRenderer::SpriteRenderer() : creationIndex_(nextCreationIndex++) {}

SpriteRenderer::~SpriteRenderer() { Unregister(); }

void SpriteRenderer::OnEnable() {
  if (slot_ != kUnregistered) return;
  slot_ = Enabled().size();
  Enabled().push_back(this);
}

void SpriteRenderer::OnDisable() { Unregister(); }

void SpriteRenderer::Unregister() {
  if (slot_ == kUnregistered) return;
  auto& list = Enabled();
  // Swap-remove: the drawing order comes from sorting, not from this list.
  list[slot_] = list.back();
  // Removing A from [A, B, C] moves C into slot 0, so C's slot must follow. When the last entry
  // removes itself this is a self-assignment, which is why slot_ is reset only afterwards.
  list[slot_]->slot_ = slot_;
  list.pop_back();
  slot_ = kUnregistered;
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Registered() { return Enabled(); }

void SpriteRenderer::CollectDrawOrder(std::vector<const SpriteRenderer*>& out) {
  out.clear();
  for (const SpriteRenderer* r : Enabled())
    if (r->visible && r->sprite && !r->gameObject().isDestroyPending()) out.push_back(r);
  std::sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Creation indices are unique, so ties always resolve the same way although std::sort is not
    // stable.
    return a->creationIndex_ < b->creationIndex_;
  });
}

SpriteRenderer::Quad SpriteRenderer::WorldQuad() const {
  Quad q{};
  if (!sprite) return q;
  const Vec2 size = sprite->worldSize();
  const Vec2 pivot = sprite->pivot();
  // Offsets from the pivot: a 2 x 1 unit sprite with pivot (0.5, 0) spans -1 to 1 across and 0 to
  // 1 up.
  const float left = -pivot.x * size.x, right = (1.0f - pivot.x) * size.x;
  const float bottom = -pivot.y * size.y, top = (1.0f - pivot.y) * size.y;
  // Flipping mirrors the image about the pivot.
  const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
  const std::array<Vec2, 4> local = {Vec2{left * fx, bottom * fy}, Vec2{right * fx, bottom * fy},
                                     Vec2{right * fx, top * fy}, Vec2{left * fx, top * fy}};
  // Texture rows run from the top of the image.
  q.uvs = {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};

  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Vec3 scale = t.lossyScale();
  const float r = t.rotation() * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  for (std::size_t i = 0; i < 4; ++i) {
    const float x = local[i].x * scale.x, y = local[i].y * scale.y;
    // Scale comes first, then rotation about the pivot, then the move to the object's position. At
    // 90 degrees, (1, 0) turns to (0, 1).
    q.corners[i] = {origin.x + c * x - s * y, origin.y + s * x + c * y};
  }
  return q;
}
