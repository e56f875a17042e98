/*
 * Keeps sprites in a registry by name and paints their images either up front or on first need. A
 * deferred sprite moves between unpainted, painted and let go, with its painter run under a lock;
 * its size outlives the pixels. The registry and the counters are shared by all sprites and have
 * no lock of their own.
 */
#include "platform/render/Sprite.h"

#include <map>

namespace {
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
  return sprites;
}
std::uint64_t nextSpriteId = 1;
std::uint64_t replacements = 0;
}  // namespace

Sprite::Sprite(std::string name, Canvas image, Vec2 pivot, float pixelsPerUnit)
    : name_(std::move(name)), image_(std::move(image)), painted_(true), width_(image_.width()),
      height_(image_.height()), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      id_(nextSpriteId++) {}

Sprite::Sprite(std::string name, Painter paint, Vec2 pivot, float pixelsPerUnit)
    : Sprite(std::move(name), Canvas(), pivot, pixelsPerUnit) {
  paint_ = std::move(paint);
  // A null painter counts as already painted, so the sprite stays empty and paint_ is never
  // called.
  painted_ = !paint_;
}

void Sprite::PaintIfNeeded() const {
  // The flag is read without the lock on the way to every frame's size; painting takes the lock.
  if (painted_.load(std::memory_order_acquire) && !let_go_) return;
  std::lock_guard lock(painting_);
  // Checked again because another thread may have finished painting while this one waited. The
  // painter runs with the lock held, so it must not ask for this same sprite's image.
  if (painted_.load(std::memory_order_relaxed) && !let_go_) return;
  image_ = paint_();
  width_ = image_.width();
  height_ = image_.height();
  let_go_ = false;
  painted_.store(true, std::memory_order_release);
}

const Canvas& Sprite::image() const {
  PaintIfNeeded();
  return image_;
}

void Sprite::LetImageGo() const {
  // Without a painter the pixels could not be made again, so they stay.
  if (!paint_) return;
  std::lock_guard lock(painting_);
  if (!painted_.load(std::memory_order_relaxed)) return;
  image_ = Canvas();
  let_go_ = true;
}

Vec2 Sprite::pixelSize() const {
  // Tests painted_ alone: an image let go keeps its width and height, so asking for the size does
  // not repaint it.
  if (!painted_.load(std::memory_order_acquire)) PaintIfNeeded();
  return {static_cast<float>(width_), static_cast<float>(height_)};
}

Vec2 Sprite::worldSize() const { return pixelSize() / pixelsPerUnit_; }

std::shared_ptr<const Sprite> Sprite::GetOrCreate(std::string_view name, const Painter& paint, Vec2 pivot,
                                                  float pixelsPerUnit) {
  // A name already registered wins: the painter, pivot and scale passed here are then ignored.
  if (auto found = Find(name)) return found;
  return Add(std::string(name), paint(), pivot, pixelsPerUnit);
}

std::shared_ptr<const Sprite> Sprite::GetOrCreateDeferred(std::string_view name, Painter paint, Vec2 pivot,
                                                          float pixelsPerUnit) {
  if (auto found = Find(name)) return found;
  return Register(std::make_shared<const Sprite>(std::string(name), std::move(paint), pivot, pixelsPerUnit));
}

std::shared_ptr<const Sprite> Sprite::Add(std::string name, Canvas image, Vec2 pivot, float pixelsPerUnit) {
  return Register(std::make_shared<const Sprite>(std::move(name), std::move(image), pivot, pixelsPerUnit));
}

std::shared_ptr<const Sprite> Sprite::Register(std::shared_ptr<const Sprite> sprite) {
  auto& entry = Registry()[sprite->name()];
  // Whoever holds the old sprite keeps it alive and goes on showing it; the counter tells them to
  // look the name up again.
  if (entry) ++replacements;
  entry = sprite;
  return sprite;
}

std::uint64_t Sprite::Replacements() { return replacements; }

std::shared_ptr<const Sprite> Sprite::Find(std::string_view name) {
  const auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}
