// How the grid marks the ground under towers, obstacles and bosses, and links each node to its walkable
// neighbours.
#include <algorithm>
#include <cstdlib>

#include "navigation/Grid.h"

template <typename KeepOpen>
void Grid::MarkFootprint(int x, int y, int top, int bot, int left, int right, KeepOpen keepOpen) {
  // Only the part of the footprint inside the grid is visited, so a footprint at the view's edge never
  // wraps into the next row or past the node list.
  const int dxFrom = std::max(-left, -x);
  const int dxTo = std::min(right, width - 1 - x);
  const int dyFrom = std::max(-bot, -y);
  const int dyTo = std::min(top, height - 1 - y);
  for (int dx = dxFrom; dx <= dxTo; ++dx)
    for (int dy = dyFrom; dy <= dyTo; ++dy)
      if (!keepOpen(dx, dy)) nodes[MatrixToInd(x + dx, y + dy)].walkable = false;
  pathCache_.clear();
}

void Grid::SetUnwalkableNodes(const std::vector<Vec3>& obstacles, int top, int bot, int left, int right) {
  for (const Vec3& position : obstacles) {
    int x = 0;
    int y = 0;
    GetXY(position, x, y);
    MarkFootprint(x, y, top, bot, left, right, [](int dx, int dy) { return dx == 0 && dy <= 0; });
  }
}

void Grid::SetUnwalkableNodes(const std::vector<Vec3>& objects, int r, bool leaveEntrance) {
  if (r <= 0) return;
  for (const Vec3& position : objects) {
    int x = 0;
    int y = 0;
    GetXY(position, x, y);
    MarkFootprint(x, y, r - 1, r - 1, r - 1, r - 1,
                  [leaveEntrance](int dx, int dy) { return leaveEntrance && dx == 0 && dy <= 0; });
  }
}

void Grid::SetNodesUnwalkableTroll(Vec3 troll, int top, int bot, int left, int right) {
  int x = 0;
  int y = 0;
  GetXY(troll, x, y);
  MarkFootprint(x, y, top, bot, left, right, [](int dx, int dy) {
    return (dx == 0 && dy <= 0) || (dy <= -6 && std::abs(dx) <= std::abs(dy));
  });
}

void Grid::SetNodesUnwalkableRect(int x1, int y1, int x2, int y2) {
  MarkFootprint(0, 0, y2, -y1, -x1, x2, [](int, int) { return false; });
}

void Grid::SetNeighboursList() {
  // Each node has at most eight neighbours; reserving them all up front keeps the storage in one block.
  neighbourStore_.clear();
  neighbourStore_.reserve(nodes.size() * 8);
  std::vector<std::size_t> firsts;
  firsts.reserve(nodes.size() + 1);

  for (std::size_t index = 0; index < nodes.size(); ++index) {
    firsts.push_back(neighbourStore_.size());
    const auto [x, y] = IndexToMatrix(static_cast<int>(index));
    const auto consider = [&](int nx, int ny) {
      ZekNode& candidate = nodes[MatrixToInd(nx, ny)];
      if (candidate.walkable) neighbourStore_.push_back(&candidate);
    };
    if (x >= 1) {
      consider(x - 1, y);
      if (y >= 1) consider(x - 1, y - 1);
      if (y + 1 < height) consider(x - 1, y + 1);
    }
    if (x + 1 < width) {
      consider(x + 1, y);
      if (y >= 1) consider(x + 1, y - 1);
      if (y + 1 < height) consider(x + 1, y + 1);
    }
    if (y >= 1) consider(x, y - 1);
    if (y + 1 < height) consider(x, y + 1);
  }
  firsts.push_back(neighbourStore_.size());

  for (std::size_t index = 0; index < nodes.size(); ++index)
    nodes[index].neighbours = std::span<ZekNode* const>(neighbourStore_.data() + firsts[index],
                                                        firsts[index + 1] - firsts[index]);
  searchGraph_ = SearchGraph(nodes, width);
  pathCache_.clear();
}
