#include "navigation/ZekPathFinder.h"

#include <algorithm>
#include <cstdint>

#include "navigation/ZekHeap.h"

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

  // The start is the one node the search never reaches through a neighbour, so it is set up here: an
  // earlier search's gCost left in it would shift every cost of this one, and the rounding of those
  // shifted sums would break ties differently, so the same query would return different paths.
  start.gCost = 0.0f;
  start.hCost = Vec3::Distance(start.Position(), target.Position());
  open.Add(start);
  while (open.Count() > 0) {
    ZekNode& current = open.RemoveFirst();
    closed[&current - base] = 1;
    if (!fullPath && &current != &start) result.push_back(&current);
    if (&current == &target) return RetracePath(start, target);

    const Vec3 here = current.Position();
    for (ZekNode* n : current.neighbours) {
      if (closed[n - base]) continue;
      const float newCost = current.gCost + Vec3::Distance(n->Position(), here);
      // A node not in this search's heap is (re)initialised whatever an earlier search left in it.
      const bool inOpen = open.Contains(*n);
      if (newCost < n->gCost || !inOpen) {
        n->gCost = newCost;
        n->hCost = Vec3::Distance(n->Position(), target.Position());
        n->parent = &current;
        if (!inOpen) {
          open.Add(*n);
        } else {
          open.UpdateItem(*n);
        }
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
