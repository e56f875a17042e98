#include "navigation/ZekPathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "navigation/ZekHeap.h"

namespace {

// Nodes lie in the plane z = 0, so the straight-line distance between them is the planar one.
float PlanarDistance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

ZekPathFinder& ZekPathFinder::Instance() {
  static ZekPathFinder instance;
  return instance;
}

std::vector<ZekNode*> ZekPathFinder::FindPath(std::vector<ZekNode>& nodes, int startNodeIndex, int targetNodeIndex,
                                              bool fullPath) const {
  std::vector<ZekNode*> result;
  const int count = static_cast<int>(nodes.size());
  if (startNodeIndex < 0 || startNodeIndex >= count || targetNodeIndex < 0 || targetNodeIndex >= count) return result;

  ZekNode& start = nodes[startNodeIndex];
  ZekNode& target = nodes[targetNodeIndex];
  ZekHeap<ZekNode> open(count);
  // The closed set, by node identity: every neighbour lives in `nodes`, so its slot there is a perfect hash.
  std::vector<std::uint8_t> closed(nodes.size(), 0);
  ZekNode* const base = nodes.data();
  const Vec3 goal = target.Position();

  // The start is the one node the search never reaches through a neighbour, so it is set up here: an
  // earlier search's gCost left in it would shift every cost of this one, and the rounding of those
  // shifted sums would break ties differently, so the same query would return different paths.
  start.gCost = 0.0f;
  start.hCost = PlanarDistance(start.Position(), goal);
  open.Add(start);
  while (open.Count() > 0) {
    ZekNode& current = open.RemoveFirst();
    closed[&current - base] = 1;
    if (!fullPath && &current != &start) result.push_back(&current);
    if (&current == &target) return RetracePath(start, target);

    const Vec3 here = current.Position();
    for (ZekNode* n : current.neighbours) {
      if (closed[n - base]) continue;
      const float newCost = current.gCost + PlanarDistance(n->Position(), here);
      // A node not in this search's heap is (re)initialised whatever an earlier search left in it.
      if (!open.Contains(*n)) {
        n->gCost = newCost;
        n->hCost = PlanarDistance(n->Position(), goal);
        n->parent = &current;
        open.Add(*n);
      } else if (newCost < n->gCost) {
        n->gCost = newCost;
        n->hCost = PlanarDistance(n->Position(), goal);
        n->parent = &current;
        open.UpdateItem(*n);
      }
    }
  }
  return result;
}

std::vector<ZekNode*> ZekPathFinder::RetracePath(const ZekNode& start, ZekNode& end) {
  std::vector<ZekNode*> path;
  for (ZekNode* n = &end; n != nullptr && n != &start; n = n->parent) path.push_back(n);
  std::reverse(path.begin(), path.end());
  return path;
}
