/*
 * Rebuilds a mesh with one square for each particle on every Draw and draws it with no sprite,
 * inside the context's clip.
 */
#include "content/UiParticleView.h"

#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawContext.h"

void UiParticleView::Draw(const UiDrawContext& context) {
  const ParticleEffect* effect = gameObject().GetComponent<ParticleEffect>();
  const RectTransform* rt = rectTransform();
  if (!effect || !rt || effect->particles().empty()) return;
  const Rect frame = rt->ScreenRect();
  const Vec2 centre = frame.center();
  const Vec2 origin = transform().position().xy();
  mesh_.Clear();
  for (const auto& p : effect->particles()) {
    // Screen y grows downward, so y is subtracted the other way round: in a frame 100 wide, a
    // particle 0.5 above the origin lands 50 above the centre.
    const Vec2 at = centre + Vec2{p.position.x - origin.x, origin.y - p.position.y} * frame.width;
    const float half = p.size * frame.width * 0.5f;
    const Rect square{at.x - half, at.y - half, half * 2, half * 2};
    const Color c = drawColor();
    mesh_.AddRect(square, square, Color{p.color.r * c.r, p.color.g * c.g, p.color.b * c.b, p.color.a * c.a});
  }
  context.target.SetClip(context.clip);
  mesh_.Draw(context.target, nullptr);
}
