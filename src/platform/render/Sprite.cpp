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
    : name_(std::move(name)), image_(std::move(image)), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f), id_(nextSpriteId++) {}

Vec2 Sprite::worldSize() const {
  return {static_cast<float>(image_.width()) / pixelsPerUnit_, static_cast<float>(image_.height()) / pixelsPerUnit_};
}

std::shared_ptr<const Sprite> Sprite::GetOrCreate(std::string_view name, const Painter& paint, Vec2 pivot,
                                                  float pixelsPerUnit) {
  if (auto found = Find(name)) return found;
  return Add(std::string(name), paint(), pivot, pixelsPerUnit);
}

std::shared_ptr<const Sprite> Sprite::Add(std::string name, Canvas image, Vec2 pivot, float pixelsPerUnit) {
  auto sprite = std::make_shared<const Sprite>(name, std::move(image), pivot, pixelsPerUnit);
  auto& entry = Registry()[std::move(name)];
  if (entry) ++replacements;
  entry = sprite;
  return sprite;
}

std::uint64_t Sprite::Replacements() { return replacements; }

std::shared_ptr<const Sprite> Sprite::Find(std::string_view name) {
  const auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}
