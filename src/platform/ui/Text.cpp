#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiMesh.h"

Text::Text() { raycastTarget = false; }

Font* Text::FittingFont(const Key& key) {
  constexpr int kSmallest = 8;  // pixels: below this a label is no longer read
  int pixelSize = key.pixelSize;
  Font* font = Font::Get(key.fontPath, key.bold, pixelSize);
  if (!font || key.fitWidth <= 0) return font;
  // Glyphs do not widen exactly with the size, so step down until the line fits.
  for (int width = font->Measure(key.text); width > key.fitWidth && pixelSize > kSmallest; width = font->Measure(key.text)) {
    pixelSize = std::max(kSmallest, std::min(pixelSize - 1, pixelSize * key.fitWidth / width));
    font = Font::Get(key.fontPath, key.bold, pixelSize);
    if (!font) return nullptr;
  }
  return font;
}

void Text::Draw(const UiDrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  const RectTransform::Frame frame = rt->CanvasFrame();
  const Rect box = rt->ScreenRect();
  const float pixelScale = rt->scaleFactor() * std::abs(frame.scale.y);

  Key key{text, fontPath, static_cast<int>(std::lround(fontSize * pixelScale)),
          wrap ? static_cast<int>(box.width) : 0, shrinkToFit && !wrap ? static_cast<int>(box.width) : 0, bold, alignment};
  if (!(key == key_) || !rendered_) {
    key_ = key;
    rendered_.reset();
    if (Font* font = FittingFont(key)) {
      const auto align = alignment == HorizontalAlignment::Left     ? Font::Align::Left
                         : alignment == HorizontalAlignment::Center ? Font::Align::Center
                                                                    : Font::Align::Right;
      Canvas image = font->Render(text, key.wrapWidth, align);
      if (!image.empty()) rendered_ = std::make_shared<const Sprite>("text", std::move(image));
    }
  }
  if (!rendered_) return;

  const float w = static_cast<float>(rendered_->image().width());
  const float h = static_cast<float>(rendered_->image().height());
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
