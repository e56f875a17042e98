/*
 * Turns each particle of the linked effect into a quad and sends all quads to the target in one
 * call with the shared sprite. Distances and sizes follow the canvas's scale factor, so resizing
 * the element does not spread the particles.
 */
#include "content/UiParticles.h"

#include <vector>

#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawContext.h"

void UiParticles::Draw(const UiDrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt || !effect) return;
  const Vec2 centre = rt->ScreenRect().center();
  const float scale = rt->scaleFactor();
  const Vec2 origin = transform().position().xy();  // particles keep the place they were emitted from
  std::vector<DrawTarget::Vertex> vertices;
  std::vector<int> indices;
  for (const ParticleEffect::Particle& p : effect->particles()) {
    const Vec2 off = p.position - origin;
    const Vec2 at{centre.x + off.x * scale, centre.y - off.y * scale};
    const float h = p.size * scale * 0.5f;
    Color c = p.color;
    // Only the element's alpha is applied; its red, green and blue do not tint the particles.
    c.a *= drawColor().a;
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({{at.x - h, at.y - h}, c, {0, 0}});
    vertices.push_back({{at.x + h, at.y - h}, c, {1, 0}});
    vertices.push_back({{at.x + h, at.y + h}, c, {1, 1}});
    vertices.push_back({{at.x - h, at.y + h}, c, {0, 1}});
    // Two triangles share the diagonal from corner 0 to corner 2; the second particle's indices
    // are 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
  }
  if (vertices.empty()) return;
  context.target.SetClip(context.clip);
  context.target.DrawTriangles(sprite.get(), vertices, indices);
}
