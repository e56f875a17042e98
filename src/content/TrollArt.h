#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

// The troll's sprites, painted by code the first time they are asked for: the figure in each frame of
// its poses ("troll_<pose>_<frame>"), its boulder, the smash ring and the danger-zone marker.
//
// The figure is a skeleton of joints (hips, chest, shoulders, elbows, fists, knees, feet, head) set by
// a pose's angles and drawn limb by limb over it; the pivot is between its feet.
class TrollArt {
 public:
  struct PoseInfo {
    const char* name;
    int frames;
  };
  // idle (breathing), smash (fists up, down, back), throw (reach back, hurl), summon (arms wide, roar),
  // hurt (flinch), fall (topple) and down (lying).
  static const std::vector<PoseInfo>& Poses();

  static std::shared_ptr<const Sprite> Get(std::string_view name);
  static Canvas PaintImage(std::string_view name);
  static std::vector<std::string> Names();
  static int Frames(std::string_view pose);
};
