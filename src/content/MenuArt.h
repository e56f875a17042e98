#pragma once
#include <memory>

class Sprite;

// The menu's pictures, painted at start-up: the stat bar's coin and crystal, the map's ground, flags
// and stars, the castle, the shop's stall and the giant of the boss buttons.
namespace MenuArt {
std::shared_ptr<const Sprite> Coin();
std::shared_ptr<const Sprite> Crystal();
std::shared_ptr<const Sprite> Star();
// A pennant on its pole; the done flag is green with a laurel, the open one red. Left flags fly to the
// left of their pole.
std::shared_ptr<const Sprite> Flag(bool complete, bool left);
// One map tile of meadow with a winding road; tiles alternate the road's bend.
std::shared_ptr<const Sprite> MapTile(bool bendLeft);
// The top of the map: mountains and clouds.
std::shared_ptr<const Sprite> MapSummit();
std::shared_ptr<const Sprite> Castle();
std::shared_ptr<const Sprite> Stall();
std::shared_ptr<const Sprite> Giant();
std::shared_ptr<const Sprite> Platform();
std::shared_ptr<const Sprite> Gear();
// The settings' audio switches: a note and a loudspeaker, white on a blue tile.
std::shared_ptr<const Sprite> MusicIcon();
std::shared_ptr<const Sprite> SoundIcon();
}  // namespace MenuArt
