#pragma once
#include <string>

class World;

// Which colours tell the sides apart: the usual blue, red and grey, or a colour-blind palette of blue,
// orange and grey that players with any common colour vision deficiency still tell apart. The choice
// is a setting kept outside the profile. ArtKit::Side and BattleArt::SideColor read it, so every
// painting of a side (towers' flags and bands, soldiers, emblems) and every tint (garrison rings,
// stream lines, capture bursts, the balance bar) follows it.
class SideColours {
 public:
  static inline bool colourBlind = false;
  static constexpr const char* kPreference = "colourBlindSides";  // 1 or 0

  // The setting as the player left it (off when never set); a change of it, kept at once.
  static bool LoadSetting();
  static void SetColourBlind(bool on);
  static std::string SwitchCaption();  // "Colour-blind: on" or "Colour-blind: off"

  // Paints the side art again in the current palette if it was painted in the other one, and points
  // every sprite and image of `world` that shows an old painting at the new one.
  static void Repaint(World& world);
};
