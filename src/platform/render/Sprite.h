#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Canvas.h"

// An image that world sprites and UI images show. Art is painted on a Canvas by code at start-up and
// kept in a registry by name, so every object that shows "tower_blue" shares one image (and one
// texture in the window backend, uploaded on first use).
class Sprite {
 public:
  using Painter = std::function<Canvas()>;

  // `pivot` is the point the object's position sits on, from (0, 0) bottom-left to (1, 1) top-right.
  Sprite(std::string name, Canvas image, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  // A sprite painted the first time its image (or size) is asked for: by a backend about to draw it.
  Sprite(std::string name, Painter paint, Vec2 pivot, float pixelsPerUnit);
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& name() const { return name_; }
  const Canvas& image() const;  // painted again if it was let go
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 worldSize() const;  // in world units
  Vec2 pixelSize() const;  // the image's, known without painting it again
  // Unique for the life of the program; backends key their uploaded textures by it.
  std::uint64_t id() const { return id_; }
  // A backend that has the image on the graphics card lets the CPU-side copy go when the sprite can
  // paint it again (a painted sprite, not one made from a finished image); image() repaints it.
  void LetImageGo() const;

  // The sprite registered under `name`, painted by `paint` the first time it is asked for.
  static std::shared_ptr<const Sprite> GetOrCreate(std::string_view name, const Painter& paint,
                                                   Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  // The same, but painted only when first drawn: a headless run never paints it, a window paints what
  // its screens show. `paint` is kept until then, so it must own what it uses.
  static std::shared_ptr<const Sprite> GetOrCreateDeferred(std::string_view name, Painter paint,
                                                           Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  // Registers (or replaces) a sprite under its name.
  static std::shared_ptr<const Sprite> Add(std::string name, Canvas image, Vec2 pivot = {0.5f, 0.5f},
                                           float pixelsPerUnit = 100.0f);
  static std::shared_ptr<const Sprite> Find(std::string_view name);  // null when none is registered
  // How many times Add has replaced a registered sprite: a table of sprites found by name is still
  // right as long as this has not changed.
  static std::uint64_t Replacements();

 private:
  static std::shared_ptr<const Sprite> Register(std::shared_ptr<const Sprite> sprite);

  std::string name_;
  void PaintIfNeeded() const;

  mutable Canvas image_;
  Painter paint_;  // kept, to paint the image again after it was let go
  mutable std::mutex painting_;
  mutable std::atomic<bool> painted_{false};  // and the size known
  mutable std::atomic<bool> let_go_{false};
  mutable int width_ = 0, height_ = 0;
  Vec2 pivot_;
  float pixelsPerUnit_;
  std::uint64_t id_;
};
