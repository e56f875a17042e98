/*
 * Keeps the colour-blind switch and brings the art on show into line with it. Setting the switch
 * stores it but repaints nothing; Repaint has the side art painted again, then walks the world's
 * objects and swaps outdated sprites for those now registered under the same names.
 */
#include "content/SideColours.h"

#include "content/BattleArt.h"
#include "content/SwitchSetting.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace {
bool paintedColourBlind = false;  // the palette the registered side art was painted in

template <class Shown>
void PointAtNewPainting(Shown* shown) {
  if (!shown || !shown->sprite) return;
  if (auto current = Sprite::Find(shown->sprite->name()); current && current != shown->sprite) shown->sprite = current;
}
}  // namespace

bool SideColours::LoadSetting() { return colourBlind = SwitchSetting::Load(kPreference, false); }

void SideColours::SetColourBlind(bool on) { SwitchSetting::Keep(kPreference, colourBlind = on); }

std::string SideColours::SwitchCaption() { return SwitchSetting::Caption("Colour-blind", colourBlind); }

void SideColours::Repaint(World& world) {
  // Without a palette change since the last painting, the costly repaint and the walk are skipped.
  if (paintedColourBlind == colourBlind) return;
  paintedColourBlind = colourBlind;
  BattleArt::RepaintSides();
  for (const auto& object : world.objects()) {
    PointAtNewPainting(object->GetComponent<SpriteRenderer>());
    PointAtNewPainting(object->GetComponent<Image>());
  }
}
