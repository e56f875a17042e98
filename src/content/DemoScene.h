#pragma once

class World;

// The scene `make play` shows until the game's own scenes exist: towers and marching soldiers drawn
// by height (lower in front), a title, a radial cooldown, and a button that counts its clicks.
class DemoScene {
 public:
  static void Build(World& world);
};
