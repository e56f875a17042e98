/*
 * Draws the grid's blocked cells and recent paths into a canvas and shows it as a sprite placed at
 * the grid's origin. LateUpdate compares the grid and its path list with what was last painted,
 * calls Repaint when they differ, then looks the sprite up by the name under which Repaint stored
 * it.
 */
#include "content/GridOverlay.h"

#include "gameplay/GameplayManager.h"
#include "navigation/Grid.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr double kRepaintInterval = 0.25;
constexpr Color kBlocked{0.9f, 0.1f, 0.1f, 0.45f};
constexpr Color kPath{1.0f, 0.9f, 0.1f, 0.85f};
constexpr Color kEnd{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void GridOverlay::LateUpdate() {
  const GameplayManager* gm = GameplayManager::Instance;
  auto* sr = GetComponent<SpriteRenderer>();
  if (!sr) sr = &gameObject().AddComponent<SpriteRenderer>();
  if (!gm || !gm->grid || !gm->LevelReady) {
    sr->visible = false;
    return;
  }
  const Grid& grid = *gm->grid;
  const auto& paths = grid.RecentPaths();
  const void* newest = paths.empty() ? nullptr : &paths.back();
  const bool changed = &grid != painted_ || paths.size() != paintedPaths_ || newest != lastPath_;
  // A different grid is painted at once, while new paths wait out the interval. The remembered
  // values change only after a repaint, so a change seen too early still counts in later frames.
  if (changed && (Time::realtimeSinceStartup >= nextPaint_ || &grid != painted_)) {
    Repaint(grid);
    painted_ = &grid;
    paintedPaths_ = paths.size();
    lastPath_ = newest;
    nextPaint_ = Time::realtimeSinceStartup + kRepaintInterval;
  }
  sr->visible = true;
  sr->sortingOrder = 6000;
  sr->sprite = Sprite::Find("grid_overlay");
  transform().SetPosition(grid.originPosition);
}

void GridOverlay::Repaint(const Grid& grid) {
  Canvas canvas(grid.width, grid.height);
  auto cellOf = [&grid](Vec3 world, int& x, int& y) {
    grid.GetXY(world, x, y);
    return grid.IsInside(x, y);
  };
  auto paint = [&](Vec3 world, Color color) {
    int x = 0, y = 0;
    // Rows are flipped: in a grid 10 cells high, y 0 goes to pixel row 9 and y 9 to row 0.
    if (cellOf(world, x, y)) canvas.SetPixel(x, grid.height - 1 - y, color);
  };
  // Cell corners and path nodes sit on cell edges: half a cell in puts them inside their own cell.
  const Vec3 half{grid.cellSize * 0.5f, grid.cellSize * 0.5f, 0.0f};
  for (const Vec3& corner : grid.UnwalkableCellPositions()) paint(corner + half, kBlocked);
  for (const auto& record : grid.RecentPaths()) {
    for (const Vec3& node : record.path) paint(node + half, kPath);
    paint(record.from, kEnd);
    paint(record.to, kEnd);
  }
  // With cells 0.5 units wide the last argument is 2 pixels per unit, so one pixel covers one
  // cell.
  Sprite::Add("grid_overlay", std::move(canvas), {0.0f, 0.0f}, 1.0f / grid.cellSize);
}
