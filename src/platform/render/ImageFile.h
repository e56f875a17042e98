#pragma once
#include <optional>
#include <string>

#include "platform/render/Canvas.h"

// Reading and writing images as BMP files (screenshots, test fixtures). Failures are logged with the
// file and the reason.
class ImageFile {
 public:
  static bool SaveBmp(const Canvas& image, const std::string& path);
  static std::optional<Canvas> LoadBmp(const std::string& path);
};
