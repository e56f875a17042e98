/*
 * Converts between Canvas pixels and BMP files by way of temporary SDL surfaces. Saving wraps the
 * canvas's own bytes, while loading converts to RGBA and copies into a new canvas. Each surface is
 * freed here before the function returns, and failure comes back as false or nullopt.
 */
#include "platform/render/ImageFile.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/Log.h"

bool ImageFile::SaveBmp(const Canvas& image, const std::string& path) {
  if (image.empty()) {
    Log::Error("Not saving " + path + ": the image is empty");
    return false;
  }
  // SDL only reads the pixels; the const_cast never leads to a write.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba().data()),
                                                            image.width(), image.height(), 32, image.width() * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("Could not save " + path + ": " + SDL_GetError());
    return false;
  }
  const bool ok = SDL_SaveBMP(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Could not save " + path + ": " + SDL_GetError());
  // The surface only borrowed the canvas's pixels, so this frees the wrapper and leaves the image
  // intact.
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<Canvas> ImageFile::LoadBmp(const std::string& path) {
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  if (!loaded) {
    Log::Error("Could not read the image " + path + ": " + SDL_GetError());
    return std::nullopt;
  }
  // A BMP can load in another pixel layout, such as 24-bit; after this, each pixel is four bytes
  // in R, G, B, A order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Could not convert the image " + path + ": " + SDL_GetError());
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&bytes[static_cast<std::size_t>(y) * rgba->w * 4], src + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  Canvas image = Canvas::FromRgba(rgba->w, rgba->h, std::move(bytes));
  SDL_FreeSurface(rgba);
  return image;
}
