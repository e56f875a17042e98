#pragma once
#include <string>
#include <string_view>

#include "platform/render/Canvas.h"

typedef struct _TTF_Font TTF_Font;

// A TrueType face at one pixel size (SDL2_ttf). Faces are opened on first use and kept for the run.
// A face that cannot be opened is reported once, with the file, and text in it is then not drawn.
class Font {
 public:
  enum class Align { Left, Center, Right };

  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // The face at `path` (empty: DejaVu Sans, or its bold cut), or null when it cannot be opened.
  static Font* Get(std::string_view path, bool bold, int pixelSize);
  // Closes every face (the window backend calls it at shutdown).
  static void CloseAll();

  // White text on a transparent image, lines broken at '\n' and, when `wrapWidth` > 0, at words that
  // would pass that many pixels. Empty text gives an empty image.
  Canvas Render(std::string_view utf8, int wrapWidth, Align align) const;
  // The width in pixels of one line of text (the caret of a text box sits at the width of what precedes it).
  int Measure(std::string_view utf8) const;

  explicit Font(TTF_Font* face) : face_(face) {}
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

 private:
  TTF_Font* face_;
};
