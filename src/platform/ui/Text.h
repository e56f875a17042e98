#pragma once
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

// A text label drawn in its rectangle with DejaVu Sans (or another TrueType file), tinted by `color`.
// The string is rasterised at the size it appears on screen, and again only when it or its size
// changes. Labels do not take pointer presses unless asked, so a label on a button lets the press
// through to the button.
class Text : public Graphic {
 public:
  enum class HorizontalAlignment { Left, Center, Right };
  enum class VerticalAlignment { Top, Middle, Bottom };

  Text();

  std::string text;
  float fontSize = 32.0f;  // canvas units
  bool bold = false;
  std::string fontPath;    // empty: DejaVu Sans
  HorizontalAlignment alignment = HorizontalAlignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  bool wrap = false;       // break lines at the rectangle's width
  bool shrinkToFit = false;  // a line wider than the rectangle is drawn smaller, until it fits

  void Draw(const UiDrawContext& context) override;

  // The rasterised label of the last draw (none before the first draw or without a font).
  const Sprite* rendered() const { return rendered_.get(); }

 private:
  struct Key {
    std::string text;
    std::string fontPath;
    int pixelSize = 0;
    int wrapWidth = 0;
    int fitWidth = 0;
    bool bold = false;
    HorizontalAlignment alignment = HorizontalAlignment::Center;
  };
  // The pixel size the label is drawn at (smaller than asked where it must fit), 0 without a font.
  static int FittingSize(const Key& key);

  Key key_;
  std::shared_ptr<const Sprite> rendered_;
};
