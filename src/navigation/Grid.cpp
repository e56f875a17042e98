#include "navigation/Grid.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace {

// Footprint sizes and cell numbers are tiny; anything beyond this is "far outside" and is kept finite
// so that later sums cannot overflow. Not-a-number lands far outside too: no cell, so no path.
constexpr double kFarCells = 1 << 24;

int SaturateToInt(double v) {
  if (std::isnan(v)) return static_cast<int>(-kFarCells);
  return static_cast<int>(std::fmax(-kFarCells, std::fmin(kFarCells, v)));
}

// Footprints scale with the level: halves go to the even neighbour (3.5 -> 4, 2.5 -> 2, 4.5 -> 4).
int RoundHalfToEven(float v) {
  const double floorV = std::floor(static_cast<double>(v));
  const double fraction = static_cast<double>(v) - floorV;
  double rounded = floorV;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floorV, 2.0) != 0.0)) rounded = floorV + 1.0;
  return SaturateToInt(rounded);
}

int CeilToInt(float v) { return SaturateToInt(std::ceil(static_cast<double>(v))); }

}  // namespace

Grid::Grid(const GridLayout& layout) {
  if (layout.deviceType == ENUM_Device_Type::Phone) {
    height = 134;
    yOffset = -5.0f;
  } else {
    height = 120;
    yOffset = -4.5f;
  }
  cellSize = 0.075f;

  const int pw = layout.cameraPixelWidth;
  const int ph = layout.cameraPixelHeight;
  if (pw > 0 && ph > 0) {
    // As wide as the screen's aspect allows, truncated to whole cells; centred on x = 0.
    width = static_cast<int>(static_cast<std::int64_t>(height) * pw / ph);
    originPosition = Vec3(yOffset * static_cast<float>(pw) / static_cast<float>(ph), yOffset, 0.0f);
  } else {
    width = 0;
    originPosition = Vec3(0.0f, yOffset, 0.0f);
    Log::Error("Grid: the camera's pixel size " + std::to_string(pw) + " x " + std::to_string(ph) +
               " has no area, so the navigation grid has no cells and every path is empty");
  }

  PopulateNodesRaw();

  const float s = layout.levelScale;
  const int towerTop = RoundHalfToEven(8.0f * s);
  const int towerBot = RoundHalfToEven(7.0f * s);
  const int towerLeft = RoundHalfToEven(5.0f * s);
  const int towerRight = RoundHalfToEven(6.0f * s);
  SetUnwalkableNodes(layout.friendlyTowers, towerTop, towerBot, towerLeft, towerRight);
  SetUnwalkableNodes(layout.neutralTowers, towerTop, towerBot, towerLeft, towerRight);
  SetUnwalkableNodes(layout.enemyTowers, towerTop, towerBot, towerLeft, towerRight);
  SetUnwalkableNodes(layout.walls, CeilToInt(4.0f * s), false);
  SetUnwalkableNodes(layout.bosses, RoundHalfToEven(7.0f * s), RoundHalfToEven(12.0f * s), RoundHalfToEven(9.0f * s),
                     RoundHalfToEven(9.0f * s));

  SetNeighboursList();
}

void Grid::PopulateNodesRaw() {
  nodes.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) nodes.emplace_back(GetWorldPosition(x, y), true);
}

std::pair<int, int> Grid::IndexToMatrix(int index) const {
  if (width == 0) return {0, 0};  // a grid without columns has no cells to name
  return {index % width, index / width};
}

Vec3 Grid::GetWorldPosition(int x, int y) const {
  return Vec3(static_cast<float>(x) * cellSize + originPosition.x, static_cast<float>(y) * cellSize + originPosition.y,
              originPosition.z);
}

void Grid::GetXY(Vec3 worldPosition, int& x, int& y) const {
  x = SaturateToInt(std::floor((worldPosition.x - originPosition.x) / cellSize));
  y = SaturateToInt(std::floor((worldPosition.y - originPosition.y) / cellSize));
}
