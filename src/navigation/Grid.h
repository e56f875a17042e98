#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "navigation/GridLayout.h"
#include "navigation/SearchGraph.h"
#include "navigation/ZekNode.h"

// The navigation grid of one battle level: square cells over the whole camera view, unwalkable under
// towers, obstacles and bosses (each tower and boss keeps an open entrance column below its cell), every
// node listing its walkable neighbours (8-connected). Built once per level set-up; read-only afterwards.
//
// Building it, from the battle set-up (positions in world units, after the level container's scale):
//
//   GridLayout layout;
//   layout.deviceType = GameFlow::DEVICE_TYPE;
//   layout.cameraPixelWidth = camera.pixelWidth();
//   layout.cameraPixelHeight = camera.pixelHeight();
//   layout.levelScale = levelScale;
//   for (each tower object by side) layout.friendlyTowers.push_back(tower->transform.position()); ...
//   layout.walls = <positions of the "Obstacle" children>; layout.bosses = <positions of the bosses>;
//   grid = std::make_unique<Grid>(layout);
//
// Asking for a path: grid->GetPathForUnit(unitPosition, targetPosition) returns the world positions of
// the nodes to walk, in order (first step after the start cell up to the target's cell), or an empty
// list when there is no path. Searches run on the main thread, one at a time, except those of
// PrecomputePaths.
//
// Cells outside the grid: markings skip the footprint cells that fall outside (a tower at the view's
// edge marks only what is inside), and a path whose start or target lies outside the grid is empty,
// as if there were no path. Nothing ever reads or writes outside `nodes`.
//
// Because walkability never changes after construction, paths are cached by (start cell, target cell);
// units sent from one tower to one target share one search. The markings below, when called afterwards,
// clear the cache.
class Grid {
 public:
  // One answer of GetPathForUnit, kept for the debug overlay.
  struct PathRecord {
    Vec3 from;
    Vec3 to;
    std::vector<Vec3> path;  // as returned; empty when there was no path
    bool fromCache = false;
  };
  static constexpr std::size_t kRecentPathCount = 8;

  explicit Grid(const GridLayout& layout);
  Grid(const Grid&) = delete;  // nodes point at each other and into the neighbour storage
  Grid& operator=(const Grid&) = delete;
  Grid(Grid&&) = default;  // moving keeps every buffer, so those pointers stay valid
  Grid& operator=(Grid&&) = default;

  // Rectangle marking around each position: columns -left..right, rows -bot..top of the position's cell,
  // except the entrance (the position's column from its cell down to the lower edge).
  void SetUnwalkableNodes(const std::vector<Vec3>& obstacles, int top, int bot, int left, int right);
  // Square marking of side 2r - 1 centred on each position's cell; nothing when r <= 0.
  void SetUnwalkableNodes(const std::vector<Vec3>& objects, int r, bool leaveEntrance);
  // Like the rectangle marking, but from six rows below the centre downward a wedge widening downward
  // (|dx| <= |dy|) stays open too.
  void SetNodesUnwalkableTroll(Vec3 troll, int top, int bot, int left, int right);
  // Every node with x1 <= column <= x2 and y1 <= row <= y2.
  void SetNodesUnwalkableRect(int x1, int y1, int x2, int y2);
  // (Re)builds every node's list of walkable neighbours; call it after marking by hand.
  void SetNeighboursList();

  std::vector<Vec3> GetPathForUnit(Vec3 unit, Vec3 target);
  // The path GetPathForUnit would hand a unit there, for a look ahead: it counts no cache hit or miss,
  // records nothing for the overlay and caches nothing, so asking it leaves the battle as it was.
  std::vector<Vec3> PeekPath(Vec3 unit, Vec3 target);
  // The path search between two nodes of this grid (see ZekPathFinder::FindPath), over the neighbour
  // lists as prepared by the last SetNeighboursList.
  std::vector<ZekNode*> FindPath(int startNodeIndex, int targetNodeIndex, bool fullPath);
  // Searches every start-to-target pair ahead of time (at level set-up, behind the loading screen), so
  // units in battle are served from the cache. Counts neither hits nor misses and records no path. The
  // searches run on the shared worker pool; the paths are those the searches one by one would find.
  void PrecomputePaths(const std::vector<Vec3>& starts, const std::vector<Vec3>& targets);

  std::pair<int, int> IndexToMatrix(int index) const;  // (column, row)
  int MatrixToInd(int x, int y) const { return x + y * width; }  // no range check
  Vec3 GetWorldPosition(int x, int y) const;
  // Floors, so a point on a cell corner belongs to the cell to its upper right. Points far outside
  // saturate to a cell that is still outside the grid.
  void GetXY(Vec3 worldPosition, int& x, int& y) const;
  bool IsInside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

  int CacheHits() const { return cacheHits_; }
  int CacheMisses() const { return cacheMisses_; }

  // For a debug overlay: lower-left corners of the unwalkable cells (each cellSize wide), and the last
  // kRecentPathCount answers of GetPathForUnit, oldest first.
  std::vector<Vec3> UnwalkableCellPositions() const;
  const std::deque<PathRecord>& RecentPaths() const { return recentPaths_; }

  // Read-only after construction: changing them would leave cached paths stale.
  std::vector<ZekNode> nodes;  // row-major: column x, row y at x + y * width
  int width = 0;
  int height = 0;
  float cellSize = 0.075f;
  Vec3 originPosition;  // world position of cell (0, 0)'s lower-left corner
  float yOffset = 0.0f;

 private:
  void PopulateNodesRaw();
  // Marks the footprint cells (x + dx, y + dy) for dx in [-left, right], dy in [-bot, top] that lie
  // inside the grid, except those `keepOpen(dx, dy)` spares.
  template <typename KeepOpen>
  void MarkFootprint(int x, int y, int top, int bot, int left, int right, KeepOpen keepOpen);
  void RememberPath(Vec3 from, Vec3 to, const std::vector<Vec3>& path, bool fromCache);
  // The cached path between the two points' cells, searched now if it is not cached yet; none when a
  // point lies outside the grid. The pointer stays valid until the cache is cleared.
  const std::vector<Vec3>* CachedPath(Vec3 unit, Vec3 target, bool& wasCached);
  // The cache key of the two points' cells (start cell * node count + target cell); false when a
  // point lies outside the grid.
  bool PathKey(Vec3 unit, Vec3 target, std::uint64_t& key) const;
  // The positions of the path a key names, searched with `state`'s fields.
  std::vector<Vec3> SearchPositions(SearchState& state, std::uint64_t key);

  std::vector<ZekNode*> neighbourStore_;  // every node's neighbours, back to back
  SearchGraph searchGraph_;               // the same lists as the search reads them
  std::unordered_map<std::uint64_t, std::vector<Vec3>> pathCache_;
  int cacheHits_ = 0;
  int cacheMisses_ = 0;
  std::deque<PathRecord> recentPaths_;
};
