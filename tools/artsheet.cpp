// Paints every battle sprite onto one contact sheet, and a mock battlefield at the size a 540 x 960
// phone window shows it, so the art can be looked at without starting the game.
//   artsheet <out-dir>     writes <out-dir>/battle_sheet.bmp and <out-dir>/battle_scene.bmp
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/BattleArt.h"
#include "platform/render/ImageFile.h"

namespace {

// Where a tower's layers sort against its body in the battle: the first roof behind, the rest in front.
int LayerOrder(const std::string& name) {
  if (name == "tower_up1") return -1;
  if (name.rfind("archer_", 0) == 0) return 1;
  if (name == "tower_up2") return 2;
  if (name.rfind("shield_", 0) == 0) return 3;
  return 0;
}

std::vector<std::string> InDrawOrder(std::vector<std::string> layers) {
  std::stable_sort(layers.begin(), layers.end(),
                   [](const std::string& a, const std::string& b) { return LayerOrder(a) < LayerOrder(b); });
  return layers;
}

struct Placed {
  std::string name;
  float x, y;       // world position
  float sx, sy;     // object scale
};

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  const auto names = BattleArt::Names();

  const auto start = std::chrono::steady_clock::now();
  std::vector<Canvas> images;
  for (const auto& name : names) images.push_back(BattleArt::PaintImage(name));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("painted %zu sprites in %.1f ms\n", names.size(), ms);

  // The sheet: sprites in rows at twice their size on a chequered ground, so edges and alpha show.
  const int sheetWidth = 1400, gap = 10, zoom = 2;
  int x = gap, y = gap, rowHeight = 0;
  std::vector<std::pair<int, int>> spots;
  for (const Canvas& image : images) {
    const int w = image.width() * zoom, h = std::min(image.height(), 160) * zoom;
    if (x + w + gap > sheetWidth) { x = gap; y += rowHeight + gap; rowHeight = 0; }
    spots.emplace_back(x, y);
    x += w + gap;
    rowHeight = std::max(rowHeight, h);
  }
  Canvas sheet(sheetWidth, y + rowHeight + gap);
  for (int j = 0; j < sheet.height(); ++j)
    for (int i = 0; i < sheet.width(); ++i)
      sheet.SetPixel(i, j, ((i / 16 + j / 16) % 2) ? Color{0.40f, 0.55f, 0.35f, 1} : Color{0.46f, 0.61f, 0.40f, 1});
  for (std::size_t k = 0; k < images.size(); ++k)
    for (int j = 0; j < images[k].height() * zoom && j < 160 * zoom; ++j)
      for (int i = 0; i < images[k].width() * zoom; ++i)
        sheet.BlendPixel(spots[k].first + i, spots[k].second + j, images[k].GetPixel(i / zoom, j / zoom), 1);
  ImageFile::SaveBmp(sheet, dir + "/battle_sheet.bmp");

  // Towers with their upgrade layers stacked the way the game shows them, at twice their size.
  const std::vector<std::vector<std::string>> stacks = {
      {"tower_body_friendly", "tower_up1", "archer_1"},
      {"tower_body_enemy", "tower_up1", "archer_1", "archer_2", "shield_1"},
      {"tower_body_enemy", "tower_up2", "archer_1", "archer_2"},
      {"tower_body_neutral", "shield_1"},
      {"tower_body_friendly", "tower_up2", "shield_2", "archer_1", "archer_2"},
      {"ruin_base", "ruin_tower"}};
  Canvas stacked(static_cast<int>(stacks.size()) * 240, 340, Color{0.42f, 0.58f, 0.36f, 1});
  for (std::size_t k = 0; k < stacks.size(); ++k) {
    for (const auto& layer : InDrawOrder(stacks[k])) {
      const auto sprite = BattleArt::Get(layer);
      stacked.DrawImage(sprite->image(), sprite->pivot(), {120.0f + 240.0f * static_cast<float>(k), 170}, {2, 2});
    }
  }
  ImageFile::SaveBmp(stacked, dir + "/battle_towers.bmp");

  // The mock battlefield: phone camera (half-height 5.025 about y = 0.025), level container scale 0.7.
  Canvas scene(540, 960);
  const float pixelsPerWorld = 960.0f / 10.05f, container = 0.7f;
  auto draw = [&](const Placed& p, float containerScale) {
    const auto sprite = BattleArt::Get(p.name);
    const float s = pixelsPerWorld * containerScale / sprite->pixelsPerUnit();
    scene.DrawImage(sprite->image(), sprite->pivot(),
                    {270 + p.x * containerScale * pixelsPerWorld, 480 - (p.y * containerScale - 0.025f) * pixelsPerWorld},
                    {s * p.sx, s * p.sy});
  };
  draw({"ground_0", 0, 0, 16, 24}, container);
  const std::vector<Placed> level = {
      {"obstacle_rock", -2.6f, 2.0f, 1, 1},  {"obstacle_tree", 2.8f, 3.2f, 1, 1}, {"obstacle_tree", 3.2f, -1.2f, 1, 1},
      {"obstacle_wall", -2.8f, -3.0f, 1, 1}, {"ruin_base", 2.2f, -4.6f, 1, 1},    {"ruin_tower", 2.2f, -4.3f, 1, 1},
      {"range_ring", 0, -4.8f, 1.8f, 1.8f},
  };
  for (const Placed& p : level) draw(p, container);
  struct Tower {
    std::string side;
    float x, y;
    std::vector<std::string> extras;
  };
  const std::vector<Tower> towers = {{"enemy", 0, 4.6f, {"tower_up2", "archer_1", "archer_2"}},
                                     {"neutral", -2.2f, 0.2f, {}},
                                     {"enemy", 2.0f, 0.8f, {"shield_1"}},
                                     {"friendly", 0, -4.8f, {"tower_up1", "archer_1"}},
                                     {"friendly", -2.2f, -5.6f, {"shield_2"}}};
  for (const Tower& t : towers) {
    draw({"tower_base", t.x, t.y - 0.65f, 1, 1}, container);
    if (t.side == "friendly" && t.x == 0) draw({"selection", t.x, t.y - 0.55f, 0.55f, 0.3f}, container);
    std::vector<std::string> layers = t.extras;
    layers.push_back("tower_body_" + t.side);
    for (const auto& layer : InDrawOrder(layers)) draw({layer, t.x, t.y, 1, 1}, container);
    draw({"ring", t.x + 0.5f, t.y + 0.35f, 0.22f, 0.22f}, container);
  }
  // Two streams meeting in the middle, plus fighters and the fallen.
  for (int i = 0; i < 6; ++i) {
    const std::string f = std::to_string(i % BattleArt::kWalkFrames);
    draw({"soldier_friendly_walk_" + f, -0.3f + 0.05f * i, -3.6f + 0.55f * i, 1, 1}, 1);
    draw({"soldier_enemy_walk_" + f, 0.35f - 0.04f * i, 2.6f - 0.5f * i, -1, 1}, 1);
  }
  draw({"soldier_friendly_strike_1", -0.18f, 0.1f, 1, 1}, 1);
  draw({"soldier_enemy_strike_0", 0.18f, 0.1f, -1, 1}, 1);
  draw({"soldier_enemy_death_2", 0.9f, -0.4f, -1, 1}, 1);
  draw({"soldier_friendly_death_1", -0.9f, 0.5f, 1, 1}, 1);
  draw({"soldier_neutral_idle_0", -1.5f, -1.0f, 1, 1}, 1);
  draw({"arrow", 0.9f, -2.8f, 1, 1}, container);
  draw({"drag_shaft", -1.2f, -2.0f, 1, 1.6f}, container);
  draw({"drag_head", -1.2f, -0.4f, 1, 1}, container);
  ImageFile::SaveBmp(scene, dir + "/battle_scene.bmp");
  std::printf("wrote %s/battle_sheet.bmp and %s/battle_scene.bmp\n", dir.c_str(), dir.c_str());
  return 0;
}
