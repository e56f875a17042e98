#pragma once
#include <string>

#include "platform/core/Component.h"

// Keeps an image tinted in a side's colour as the palette changes: the balance bar's halves and the
// garrison's capacity ring.
class SideTint : public Component {
 public:
  enum class Tone { Art, Bright };  // ArtKit's main tone of the side, or BattleArt::SideColor
  std::string side;
  Tone tone = Tone::Bright;

  void LateUpdate() override;
};
