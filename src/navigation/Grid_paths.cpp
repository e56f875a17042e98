// Paths for units, the path cache and what the debug overlay reads.
#include <algorithm>

#include "navigation/Grid.h"
#include "navigation/ZekPathFinder.h"
#include "platform/core/WorkerPool.h"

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

std::vector<Vec3> Grid::PeekPath(Vec3 unit, Vec3 target) {
  std::uint64_t key = 0;
  if (!PathKey(unit, target, key)) return {};
  if (const auto found = pathCache_.find(key); found != pathCache_.end()) return found->second;
  return SearchPositions(searchGraph_.state, key);
}

void Grid::PrecomputePaths(const std::vector<Vec3>& starts, const std::vector<Vec3>& targets) {
  // Each pair not cached yet once, in the order asked; the searches share nothing but the read-only
  // graph, so they run side by side, each worker with search fields of its own, and their paths are
  // cached in that same order afterwards.
  std::vector<std::uint64_t> keys;
  for (const Vec3& from : starts)
    for (const Vec3& to : targets)
      if (std::uint64_t key = 0; PathKey(from, to, key) && !pathCache_.contains(key) &&
                                 std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.push_back(key);
  WorkerPool& pool = WorkerPool::Shared();
  std::vector<SearchState> states;
  for (int w = 0; w < pool.Workers(); ++w) states.push_back(searchGraph_.NewState());
  std::vector<std::vector<Vec3>> paths(keys.size());
  pool.ForEach(static_cast<int>(keys.size()), [&](int worker, int i) {
    const std::uint64_t key = keys[static_cast<std::size_t>(i)];
    paths[static_cast<std::size_t>(i)] = SearchPositions(states[static_cast<std::size_t>(worker)], key);
  });
  for (std::size_t i = 0; i < keys.size(); ++i) pathCache_.emplace(keys[i], std::move(paths[i]));
}

bool Grid::PathKey(Vec3 unit, Vec3 target, std::uint64_t& key) const {
  int sx = 0;
  int sy = 0;
  int tx = 0;
  int ty = 0;
  GetXY(unit, sx, sy);
  GetXY(target, tx, ty);
  if (!IsInside(sx, sy) || !IsInside(tx, ty)) return false;
  key = static_cast<std::uint64_t>(MatrixToInd(sx, sy)) * nodes.size() + static_cast<std::uint64_t>(MatrixToInd(tx, ty));
  return true;
}

std::vector<Vec3> Grid::SearchPositions(SearchState& state, std::uint64_t key) {
  const auto start = static_cast<int>(key / nodes.size());
  const auto goal = static_cast<int>(key % nodes.size());
  const std::vector<ZekNode*> found = ZekPathFinder::Instance().FindPath(searchGraph_, state, nodes, start, goal, true);
  std::vector<Vec3> path;
  path.reserve(found.size());
  for (const ZekNode* node : found) path.push_back(node->Position());
  return path;
}

const std::vector<Vec3>* Grid::CachedPath(Vec3 unit, Vec3 target, bool& wasCached) {
  std::uint64_t key = 0;
  if (!PathKey(unit, target, key)) return nullptr;
  if (const auto found = pathCache_.find(key); found != pathCache_.end()) {
    wasCached = true;
    return &found->second;
  }
  wasCached = false;
  return &pathCache_.emplace(key, SearchPositions(searchGraph_.state, key)).first->second;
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
