// Writes the game's icon in the sizes of the freedesktop icon theme, for the package:
//   towerhold-icon <out-dir>          writes <out-dir>/<N>x<N>/apps/towerhold.png for each size
// and the browser page's home-screen icons:
//   towerhold-icon --page <out-dir>   writes <out-dir>/icon-192.png and icon-512.png
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/GameIcon.h"

namespace {

bool SavePng(const Canvas& image, const std::filesystem::path& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba().data(), image.width() * 4, nullptr)) {
    std::fprintf(stderr, "towerhold-icon: could not write %s: %s\n", path.c_str(), png.message);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // --page: the web page's icons, named as its manifest names them.
  const bool page = argc == 3 && std::string(argv[1]) == "--page";
  if (argc != 2 && !page) {
    std::fprintf(stderr, "usage: towerhold-icon OUT-DIR\n       towerhold-icon --page OUT-DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[page ? 2 : 1];
  if (page) {
    for (const int size : {192, 512})
      if (!SavePng(GameIcon::Paint(size), out / ("icon-" + std::to_string(size) + ".png"))) return 1;
    return 0;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    const std::filesystem::path folder = out / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      std::fprintf(stderr, "towerhold-icon: could not make %s: %s\n", folder.c_str(), ec.message().c_str());
      return 1;
    }
    if (!SavePng(GameIcon::Paint(size), folder / "towerhold.png")) return 1;
  }
  return 0;
}
