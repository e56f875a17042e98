#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"

class GameObject;
class Image;
class Sprite;
class Text;

// Small builders of the base scene's screen elements, placed at a point of their parent.
namespace UiKit {
Image& AddImage(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, Color color);
// A full-size image that lets presses through.
Image& AddBackdrop(GameObject& parent, const char* name, Color color);
Text& AddLabel(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, float fontSize,
               const std::string& text);
// A sprite in its rectangle, in its own colours, that lets presses through.
Image& AddPicture(GameObject& parent, const char* name, std::shared_ptr<const Sprite> sprite, Vec2 size, Vec2 position);
// A face with a caption and the click sound; returns the face. onClick may be empty.
Image& AddButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, const std::string& caption,
                 std::function<void()> onClick);
}  // namespace UiKit
