/*
 * Creates each screen element as a child of the given parent, lays out its RectTransform, adds the
 * drawing component and returns that component for the caller to adjust further. AddPicture and
 * AddButton start from AddImage, while AddBackdrop stretches over the parent instead of taking a
 * size. A button is an image that also carries a Button, a click sound and a caption child.
 */
#include "content/UiKit.h"

#include "services/ButtonAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UiKit {

Image& AddImage(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, Color color) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  RectTransform::Of(o).Place(anchor, size, position);
  auto& image = o.AddComponent<Image>();
  image.color = color;
  return image;
}

Image& AddBackdrop(GameObject& parent, const char* name, Color color) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  RectTransform::Of(o).Stretch();
  auto& image = o.AddComponent<Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

Image& AddPicture(GameObject& parent, const char* name, std::shared_ptr<const Sprite> sprite, Vec2 size, Vec2 position) {
  // White is the neutral tint, so the sprite keeps its colours. The position is an offset from the
  // parent's centre.
  Image& image = AddImage(parent, name, {0.5f, 0.5f}, size, position, Color::White());
  image.sprite = std::move(sprite);
  image.raycastTarget = false;
  return image;
}

Text& AddLabel(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, float fontSize,
               const std::string& text) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  RectTransform::Of(o).Place(anchor, size, position);
  auto& label = o.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = Color::White();
  return label;
}

Image& AddButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, const std::string& caption,
                 std::function<void()> onClick) {
  Image& face = AddImage(parent, name, anchor, size, position, Color{0.18f, 0.27f, 0.48f, 0.95f});
  GameObject& o = face.gameObject();
  auto& button = o.AddComponent<Button>();
  // Without a handler here the button's owner subscribes to it later.
  if (onClick) button.onClick.Subscribe(std::move(onClick));
  o.AddComponent<ButtonAudio>();
  // A caption too long for its face ("Colour-blind: off") is drawn smaller, clear of the edges.
  constexpr float kCaptionMargin = 12.0f;
  // Text size follows the face's height: a 200 by 50 face gets a label 176 wide with a font size
  // of 21, before any shrinking.
  Text& label = AddLabel(o, "Caption", {0.5f, 0.5f}, {size.x - 2.0f * kCaptionMargin, size.y}, {0, 0}, size.y * 0.42f, caption);
  label.bold = true;
  label.shrinkToFit = true;
  return face;
}

}  // namespace UiKit
