#include "content/GameIcon.h"

#include <algorithm>

#include "content/BattleArt.h"

Canvas GameIcon::Paint(int size) {
  Canvas icon(size, size);
  if (size <= 0) return icon;
  const float s = static_cast<float>(size);
  // Rounded like the icons beside it on a desktop or a phone's home screen.
  icon.FillRoundedRect({0, 0, s, s}, s * 0.18f,
                       Paint::Linear({0, 0}, {0, s}, Color{0.40f, 0.66f, 0.90f, 1}, Color{0.62f, 0.82f, 0.95f, 1}));
  icon.FillEllipse({s * 0.5f, s * 0.98f}, {s * 0.62f, s * 0.22f},
                   Paint::Linear({0, s * 0.76f}, {0, s}, Color{0.42f, 0.62f, 0.34f, 1}, Color{0.30f, 0.48f, 0.25f, 1}));

  // The layers share the body's size and pivot; archers stand behind the top upgrade's battlements.
  const auto body = BattleArt::Get("tower_body_friendly");
  const Canvas& image = body->image();
  const float scale = std::min(s * 0.86f / static_cast<float>(image.height()), s * 0.8f / static_cast<float>(image.width()));
  for (const char* layer : {"tower_body_friendly", "archer_1", "archer_2", "tower_up2"})
    icon.DrawImage(BattleArt::Get(layer)->image(), {0.5f, 0.0f}, {s * 0.5f, s * 0.94f}, {scale, scale});
  return icon;
}
