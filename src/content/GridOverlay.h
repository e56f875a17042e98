#pragma once
#include "platform/core/Component.h"

class Grid;

// A level designer's view of the navigation grid, over the battle: unwalkable cells in red and the
// last paths found in yellow, their ends marked. The whole grid is one sprite of one pixel per cell,
// repainted a few times a second while paths change. `towerhold --debug-grid` turns it on.
class GridOverlay : public Component {
 public:
  void LateUpdate() override;

 private:
  void Repaint(const Grid& grid);
  const Grid* painted_ = nullptr;
  std::size_t paintedPaths_ = 0;
  const void* lastPath_ = nullptr;
  double nextPaint_ = 0.0;
};
