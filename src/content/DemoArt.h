#pragma once
#include <memory>

class Sprite;

// The demo scene's procedural art. Sides differ by shape as well as colour: the friendly tower has a
// pointed roof, the enemy's battlements, the neutral one a dome.
class DemoArt {
 public:
  enum class Side { Friendly, Enemy, Neutral };
  static std::shared_ptr<const Sprite> Tower(Side side);
  static std::shared_ptr<const Sprite> Soldier(Side side);
  static std::shared_ptr<const Sprite> Bush();
  static std::shared_ptr<const Sprite> ButtonFace();
  static std::shared_ptr<const Sprite> Disc();
};
