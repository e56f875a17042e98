#pragma once

class World;

// Draws one frame of the World. The window backend draws with SDL2; the null backend draws nothing.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void RenderFrame(World& world) = 0;
};
