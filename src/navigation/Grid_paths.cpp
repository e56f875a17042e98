// Paths for units, the path cache and what the debug overlay reads.
#include "navigation/Grid.h"
#include "navigation/ZekPathFinder.h"

std::vector<Vec3> Grid::GetPathForUnit(Vec3 unit, Vec3 target) {
  int sx = 0;
  int sy = 0;
  int tx = 0;
  int ty = 0;
  GetXY(unit, sx, sy);
  GetXY(target, tx, ty);
  if (!IsInside(sx, sy) || !IsInside(tx, ty)) {
    // Level layouts keep towers and units inside the view; a point outside has no cell to walk from or to.
    RememberPath(unit, target, {}, false);
    return {};
  }

  const std::uint64_t start = static_cast<std::uint64_t>(MatrixToInd(sx, sy));
  const std::uint64_t goal = static_cast<std::uint64_t>(MatrixToInd(tx, ty));
  const std::uint64_t key = start * nodes.size() + goal;
  if (const auto cached = pathCache_.find(key); cached != pathCache_.end()) {
    ++cacheHits_;
    RememberPath(unit, target, cached->second, true);
    return cached->second;
  }

  ++cacheMisses_;
  const std::vector<ZekNode*> found =
      ZekPathFinder::Instance().FindPath(nodes, static_cast<int>(start), static_cast<int>(goal), true);
  std::vector<Vec3> path;
  path.reserve(found.size());
  for (const ZekNode* node : found) path.push_back(node->Position());
  RememberPath(unit, target, path, false);
  return pathCache_.emplace(key, std::move(path)).first->second;
}

void Grid::RememberPath(Vec3 from, Vec3 to, const std::vector<Vec3>& path, bool fromCache) {
  if (recentPaths_.size() == kRecentPathCount) recentPaths_.pop_front();
  recentPaths_.push_back(PathRecord{from, to, path, fromCache});
}

std::vector<Vec3> Grid::UnwalkableCellPositions() const {
  std::vector<Vec3> cells;
  for (const ZekNode& node : nodes)
    if (!node.walkable) cells.push_back(node.Position());
  return cells;
}
