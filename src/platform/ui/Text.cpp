/*
 * Draws a label as one textured rectangle, rasterised at its final pixel size. Draw works out that
 * size and compares it and the other inputs with the key of the last rendering. Only on a
 * difference does it fit the size, build a new sprite and keep it in rendered_; alignment within
 * the box is worked out on each draw.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiMesh.h"

Text::Text() { raycastTarget = false; }

int Text::FittingSize(const Key& key) {
  constexpr int kSmallest = 8;  // pixels: below this a label is no longer read
  int pixelSize = key.pixelSize;
  const Font* font = Font::Get(key.fontPath, key.bold, pixelSize);
  if (!font || key.fitWidth <= 0) return font ? pixelSize : 0;
  // Glyphs do not widen exactly with the size, so step down until the line fits.
  for (int width = font->Measure(key.text); width > key.fitWidth && pixelSize > kSmallest; width = font->Measure(key.text)) {
    // The first guess assumes width follows size: 40 pixels measuring 300 wide for a fit of 200
    // gives 26. Each pass is at least one pixel smaller, so the loop ends, at the latest at
    // kSmallest, where the line may still be too wide.
    pixelSize = std::max(kSmallest, std::min(pixelSize - 1, pixelSize * key.fitWidth / width));
    font = Font::Get(key.fontPath, key.bold, pixelSize);
    if (!font) return 0;
  }
  return pixelSize;
}

void Text::Draw(const UiDrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  const RectTransform::Frame frame = rt->CanvasFrame();
  const Rect box = rt->ScreenRect();
  // The absolute value keeps the font size positive under a mirrored scale.
  const float pixelScale = rt->scaleFactor() * std::abs(frame.scale.y);

  const int pixelSize = static_cast<int>(std::lround(fontSize * pixelScale));
  const int wrapWidth = wrap ? static_cast<int>(box.width) : 0;
  const int fitWidth = shrinkToFit && !wrap ? static_cast<int>(box.width) : 0;
  // Field by field, so that a frame that changes nothing copies no string.
  const bool unchanged = rendered_ && key_.text == text && key_.fontPath == fontPath && key_.pixelSize == pixelSize &&
                         key_.wrapWidth == wrapWidth && key_.fitWidth == fitWidth && key_.bold == bold &&
                         key_.alignment == alignment;
  if (!unchanged) {
    key_ = Key{text, fontPath, pixelSize, wrapWidth, fitWidth, bold, alignment};
    // Dropped before the new attempt, so a missing font or empty image draws nothing instead of
    // the old text. With rendered_ empty, the next draw tries again even if the key is the same.
    rendered_.reset();
    if (const int fitted = FittingSize(key_)) {
      // The fitted size goes only into this copy; key_ keeps the size asked for, or the comparison
      // above would fail on each draw of a shrunk label. The lambda holds its own copy because
      // key_ may change while the sprite lives.
      Key key = key_;
      key.pixelSize = fitted;
      const auto align = alignment == HorizontalAlignment::Left     ? Font::Align::Left
                         : alignment == HorizontalAlignment::Center ? Font::Align::Center
                                                                    : Font::Align::Right;
      // Rendered again from the key if the window lets the label's pixels go after uploading them.
      auto label = std::make_shared<const Sprite>(
          "text",
          [key, align] {
            const Font* font = Font::Get(key.fontPath, key.bold, key.pixelSize);
            return font ? font->Render(key.text, key.wrapWidth, align) : Canvas();
          },
          Vec2{0.5f, 0.5f}, 100.0f);
      if (!label->image().empty()) rendered_ = std::move(label);
    }
  }
  if (!rendered_) return;

  const float w = rendered_->pixelSize().x;
  const float h = rendered_->pixelSize().y;
  // A label wider than its box gets a negative offset when centred, so it overhangs both sides
  // equally.
  const float x = alignment == HorizontalAlignment::Left     ? box.x
                  : alignment == HorizontalAlignment::Center ? box.x + (box.width - w) * 0.5f
                                                             : box.xMax() - w;
  const float y = verticalAlignment == VerticalAlignment::Top      ? box.y
                  : verticalAlignment == VerticalAlignment::Middle ? box.y + (box.height - h) * 0.5f
                                                                   : box.yMax() - h;
  // Whole pixels keep the glyphs sharp.
  const Rect at{std::round(x), std::round(y), w, h};
  UiMesh mesh;
  mesh.AddRect(at, at, drawColor());
  context.target.SetClip(context.clip);
  mesh.Draw(context.target, rendered_.get());
}
