#pragma once
#include <vector>

#include "navigation/Grid.h"

// Small helpers shared by the navigation tests.
namespace gridtest {

// An empty grid for a screen of that device type and size in pixels, unless a layout adds something.
inline GridLayout ScreenLayout(ENUM_Device_Type device, int pixelWidth, int pixelHeight) {
  GridLayout layout;
  layout.deviceType = device;
  layout.cameraPixelWidth = pixelWidth;
  layout.cameraPixelHeight = pixelHeight;
  return layout;
}

// The 1080 x 1920 phone grid (75 x 134 cells).
inline GridLayout PhoneLayout() { return ScreenLayout(ENUM_Device_Type::Phone, 1080, 1920); }

// The middle of a cell: GetXY maps it to that cell whatever the rounding of the cell's corners.
inline Vec3 CellCentre(const Grid& grid, int x, int y) {
  const Vec3 corner = grid.GetWorldPosition(x, y);
  return Vec3(corner.x + grid.cellSize / 2, corner.y + grid.cellSize / 2, 0.0f);
}

struct Cell {
  int x;
  int y;
  bool operator==(const Cell&) const = default;
  auto operator<=>(const Cell&) const = default;
};

inline std::vector<Cell> UnwalkableCells(const Grid& grid) {
  std::vector<Cell> cells;
  for (int i = 0; i < static_cast<int>(grid.nodes.size()); ++i)
    if (!grid.nodes[i].walkable) {
      const auto [x, y] = grid.IndexToMatrix(i);
      cells.push_back({x, y});
    }
  return cells;
}

inline Cell CellOf(const Grid& grid, const ZekNode* node) {
  const auto [x, y] = grid.IndexToMatrix(static_cast<int>(node - grid.nodes.data()));
  return {x, y};
}

}  // namespace gridtest
