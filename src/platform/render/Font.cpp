/*
 * Opens font faces on demand, caches them by file and pixel size, and measures or draws UTF-8 text
 * with them. One function-local library object holds the cache, the start-up state of SDL_ttf and
 * the files that failed to open. Get hands out raw pointers that the cache still owns, so none may
 * be used after CloseAll.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "platform/core/Log.h"

namespace {
struct Library {
  bool ttfReady = false;
  bool ttfFailed = false;
  std::map<std::tuple<std::string, int>, std::unique_ptr<Font>> faces;
  std::set<std::string> reported;  // files already reported as missing

  ~Library() { Close(); }
  void Close() {
    // Faces go first: each one's destructor calls TTF_CloseFont, which needs the library still
    // running. Clearing ttfReady keeps a second call from quitting twice and lets a later Get
    // start the library again.
    faces.clear();
    if (ttfReady) TTF_Quit();
    ttfReady = false;
  }
};
Library& Lib() {
  static Library lib;
  return lib;
}
}  // namespace

Font::~Font() { TTF_CloseFont(face_); }

Font* Font::Get(std::string_view path, bool bold, int pixelSize) {
  Library& lib = Lib();
  if (pixelSize <= 0) return nullptr;
  const std::string file = path.empty() ? (bold ? kBoldPath : kRegularPath) : std::string(path);
  const auto key = std::make_tuple(file, pixelSize);
  if (const auto it = lib.faces.find(key); it != lib.faces.end()) return it->second.get();
  // Failure is kept per file, not per size: after one size fails, other sizes return null without
  // another attempt, while sizes already cached are still found above.
  if (lib.reported.count(file)) return nullptr;

  if (!lib.ttfReady && !lib.ttfFailed) {
    if (TTF_Init() == 0) {
      lib.ttfReady = true;
    } else {
      lib.ttfFailed = true;
      Log::Error(std::string("Text is off: the font library did not start (") + TTF_GetError() + ")");
    }
  }
  if (!lib.ttfReady) return nullptr;

  TTF_Font* face = TTF_OpenFont(file.c_str(), pixelSize);
  if (!face) {
    lib.reported.insert(file);
    Log::Error("Font not found: " + file + " (install the package fonts-dejavu-core); text in it will not be drawn");
    return nullptr;
  }
  auto font = std::make_unique<Font>(face);
  Font* raw = font.get();
  lib.faces.emplace(key, std::move(font));
  return raw;
}

void Font::CloseAll() { Lib().Close(); }

int Font::Measure(std::string_view utf8) const {
  if (utf8.empty()) return 0;
  const std::string text(utf8);
  int w = 0, h = 0;
  return TTF_SizeUTF8(face_, text.c_str(), &w, &h) == 0 ? w : 0;
}

Canvas Font::Render(std::string_view utf8, int wrapWidth, Align align) const {
  if (utf8.empty()) return {};
  const std::string text(utf8);
  // Alignment is state on the shared face, so it is set before each render.
  TTF_SetFontWrappedAlign(face_, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(face_, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!rendered) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return {};
  const int w = rgba->w, h = rgba->h;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * 4);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  // SDL may pad rows, so the pitch can exceed w * 4; copying row by row drops the padding. With w
  // = 3, row 2 lands at byte 24.
  for (int y = 0; y < h; ++y) std::memcpy(&bytes[static_cast<std::size_t>(y) * w * 4], src + y * rgba->pitch, w * 4);
  SDL_FreeSurface(rgba);
  return Canvas::FromRgba(w, h, std::move(bytes));
}
