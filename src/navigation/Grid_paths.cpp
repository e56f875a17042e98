// Paths for units, the path cache and what the debug overlay reads.
#include "navigation/Grid.h"
#include "navigation/ZekPathFinder.h"

std::vector<Vec3> Grid::GetPathForUnit(Vec3 unit, Vec3 target) {
  bool cached = false;
  const std::vector<Vec3>* path = CachedPath(unit, target, cached);
  if (!path) {
    // Level layouts keep towers and units inside the view; a point outside has no cell to walk from or to.
    RememberPath(unit, target, {}, false);
    return {};
  }
  ++(cached ? cacheHits_ : cacheMisses_);
  RememberPath(unit, target, *path, cached);
  return *path;
}

void Grid::PrecomputePaths(const std::vector<Vec3>& starts, const std::vector<Vec3>& targets) {
  bool cached = false;
  for (const Vec3& from : starts)
    for (const Vec3& to : targets) CachedPath(from, to, cached);
}

const std::vector<Vec3>* Grid::CachedPath(Vec3 unit, Vec3 target, bool& wasCached) {
  int sx = 0;
  int sy = 0;
  int tx = 0;
  int ty = 0;
  GetXY(unit, sx, sy);
  GetXY(target, tx, ty);
  if (!IsInside(sx, sy) || !IsInside(tx, ty)) return nullptr;

  const std::uint64_t start = static_cast<std::uint64_t>(MatrixToInd(sx, sy));
  const std::uint64_t goal = static_cast<std::uint64_t>(MatrixToInd(tx, ty));
  const std::uint64_t key = start * nodes.size() + goal;
  if (const auto found = pathCache_.find(key); found != pathCache_.end()) {
    wasCached = true;
    return &found->second;
  }
  wasCached = false;
  const std::vector<ZekNode*> found = FindPath(static_cast<int>(start), static_cast<int>(goal), true);
  std::vector<Vec3> path;
  path.reserve(found.size());
  for (const ZekNode* node : found) path.push_back(node->Position());
  return &pathCache_.emplace(key, std::move(path)).first->second;
}

std::vector<ZekNode*> Grid::FindPath(int startNodeIndex, int targetNodeIndex, bool fullPath) {
  return ZekPathFinder::Instance().FindPath(searchGraph_, nodes, startNodeIndex, targetNodeIndex, fullPath);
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
