// On random grids with random obstacles, every path found is a shortest one (its cost equals that of a
// plain Dijkstra search over the same neighbour lists) and never steps onto an unwalkable node.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "GridFixtures.h"
#include "navigation/Grid.h"

namespace {

// Shortest distances from `start` to every node, in double precision, following the neighbour lists.
std::vector<double> Dijkstra(const Grid& grid, int start) {
  // Neighbours are pointers into grid.nodes, so subtracting the first node's address gives a
  // neighbour's index.
  const ZekNode* base = grid.nodes.data();
  // Infinity marks a node not reached yet; one that still holds it at the end has no way in from
  // start, which the test reads with isinf.
  std::vector<double> dist(grid.nodes.size(), std::numeric_limits<double>::infinity());
  using Entry = std::pair<double, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  dist[start] = 0.0;
  open.push({0.0, start});
  while (!open.empty()) {
    const auto [d, i] = open.top();
    open.pop();
    // The queue cannot lower an entry, so an improved node is pushed again and its older entry
    // goes stale. A node queued at 0.30 and then at 0.25 is expanded at 0.25; the 0.30 entry pops
    // later and is dropped here.
    if (d > dist[i]) continue;
    const Vec3 here = grid.nodes[i].Position();
    for (const ZekNode* n : grid.nodes[i].neighbours) {
      const int j = static_cast<int>(n - base);
      const double dx = static_cast<double>(n->Position().x) - here.x;
      const double dy = static_cast<double>(n->Position().y) - here.y;
      const double next = d + std::sqrt(dx * dx + dy * dy);
      if (next < dist[j]) {
        dist[j] = next;
        open.push({next, j});
      }
    }
  }
  return dist;
}

struct RandomCase {
  unsigned seed;
  ENUM_Device_Type device;
  int pixelWidth;
  int pixelHeight;
  int obstacles;  // random rectangles of 1..8 cells a side (a phone grid has 10050 cells)
};

class PathPropertyTest : public testing::TestWithParam<RandomCase> {};

TEST_P(PathPropertyTest, PathsAreShortestAndStayOnWalkableGround) {
  const RandomCase& c = GetParam();
  std::mt19937 rng(c.seed);
  const GridLayout layout = gridtest::ScreenLayout(c.device, c.pixelWidth, c.pixelHeight);
  Grid grid(layout);
  const auto pick = [&rng](int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); };
  for (int i = 0; i < c.obstacles; ++i) {
    const int x = pick(grid.width);
    const int y = pick(grid.height);
    // Both corners are included, so a pick of 0 gives one cell and 7 gives eight. A rectangle
    // begun near the top or right edge reaches past the grid: from column 74 of 75 it can run to
    // 81.
    grid.SetNodesUnwalkableRect(x, y, x + pick(8), y + pick(8));
  }
  // The lists are rebuilt once the marking is done, as both searches follow them and must see the
  // obstacles.
  grid.SetNeighboursList();

  const int count = static_cast<int>(grid.nodes.size());
  int reached = 0;
  int unreachable = 0;
  for (int q = 0; q < 40; ++q) {
    // Targets are open ground, as towers' cells are; a start is now and then on a blocked cell.
    int target = pick(count);
    while (!grid.nodes[target].walkable) target = pick(count);
    // Queries 0, 8, 16, 24 and 32 keep the first start drawn, blocked or not; the others draw
    // until it is walkable.
    int start = pick(count);
    while (q % 8 != 0 && !grid.nodes[start].walkable) start = pick(count);
    const std::vector<double> dist = Dijkstra(grid, start);
    const std::vector<ZekNode*> path = grid.FindPath(start, target, true);

    // A path leaves out its start, so a start equal to its target gives an empty one too, though
    // its distance is 0; only a walled-off target counts as unreachable.
    if (std::isinf(dist[target]) || start == target) {
      EXPECT_TRUE(path.empty()) << "seed " << c.seed << " query " << q;
      unreachable += start != target;
      continue;
    }
    ASSERT_FALSE(path.empty()) << "seed " << c.seed << " query " << q;
    ++reached;
    EXPECT_EQ(path.back(), &grid.nodes[target]);
    double cost = 0.0;
    // Beginning at the start puts the first step under the neighbour check too; the start itself
    // may be blocked and is not checked.
    const ZekNode* at = &grid.nodes[start];
    for (const ZekNode* n : path) {
      ASSERT_TRUE(n->walkable) << "seed " << c.seed << " query " << q;
      const auto& from = at->neighbours;
      ASSERT_NE(std::find(from.begin(), from.end(), n), from.end()) << "a step to a cell that is not a neighbour";
      cost += std::hypot(static_cast<double>(n->Position().x) - at->Position().x,
                         static_cast<double>(n->Position().y) - at->Position().y);
      at = n;
    }
    // The tolerance absorbs rounding, while one needless straight step would add 0.075.
    EXPECT_NEAR(cost, dist[target], 1e-4) << "seed " << c.seed << " query " << q;
  }
  // Queries without a path leave the loop early, so this floor keeps the test from passing with
  // hardly any costs compared.
  EXPECT_GT(reached, 10) << "the case should mostly find paths";
  if (c.obstacles >= 300) {
    EXPECT_GT(unreachable, 0) << "the crowded case should also meet walled-off targets";
  }
}

// Seed 5 is a narrow strip: 120 * 300 / 2048 = 17.6, so 17 columns.
INSTANTIATE_TEST_SUITE_P(Seeds, PathPropertyTest,
                         testing::Values(RandomCase{1, ENUM_Device_Type::Phone, 1080, 1920, 40},
                                         RandomCase{2, ENUM_Device_Type::Phone, 1080, 1920, 250},
                                         RandomCase{3, ENUM_Device_Type::Tablet, 1536, 2048, 150},
                                         RandomCase{4, ENUM_Device_Type::Phone, 1080, 2340, 300},
                                         RandomCase{5, ENUM_Device_Type::Tablet, 300, 2048, 25},
                                         RandomCase{6, ENUM_Device_Type::Phone, 1080, 1920, 400}),
                         [](const testing::TestParamInfo<RandomCase>& test) {
                           return "Seed" + std::to_string(test.param.seed) + "With" +
                                  std::to_string(test.param.obstacles) + "Obstacles";
                         });

}  // namespace
