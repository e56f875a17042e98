#include "content/SideColours.h"

#include "content/BattleArt.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"

namespace {
bool paintedColourBlind = false;  // the palette the registered side art was painted in

template <class Shown>
void PointAtNewPainting(Shown* shown) {
  if (!shown || !shown->sprite) return;
  if (auto current = Sprite::Find(shown->sprite->name()); current && current != shown->sprite) shown->sprite = current;
}
}  // namespace

bool SideColours::LoadSetting() {
  colourBlind = Preferences::GetInt(kPreference, 0) != 0;
  return colourBlind;
}

void SideColours::SetColourBlind(bool on) {
  colourBlind = on;
  Preferences::SetInt(kPreference, on ? 1 : 0);
}

std::string SideColours::SwitchCaption() { return colourBlind ? "Colour-blind: on" : "Colour-blind: off"; }

void SideColours::Repaint(World& world) {
  if (paintedColourBlind == colourBlind) return;
  paintedColourBlind = colourBlind;
  BattleArt::RepaintSides();
  for (const auto& object : world.objects()) {
    PointAtNewPainting(object->GetComponent<SpriteRenderer>());
    PointAtNewPainting(object->GetComponent<Image>());
  }
}
