/*
 * Looks the side's colour up anew each LateUpdate and writes red, green and blue, keeping the
 * image's own alpha.
 */
#include "content/SideTint.h"

#include "content/ArtKit.h"
#include "content/BattleArt.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void SideTint::LateUpdate() {
  auto* image = gameObject().GetComponent<Image>();
  if (!image) return;
  const Color c = tone == Tone::Art ? ArtKit::Side(side).main : BattleArt::SideColor(side);
  image->color = {c.r, c.g, c.b, image->color.a};
}
