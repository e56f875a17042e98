// The neighbour lists as the search reads them: the grid's short rows when the lists follow the
// grid's candidates, the table otherwise, and the same answers from both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GridFixtures.h"
#include "navigation/Grid.h"
#include "navigation/SearchGraph.h"
#include "navigation/ZekPathFinder.h"

namespace {

TEST(SearchGraphTest, GridListsGetShortRowsOfTheirListedCandidates) {
  GridLayout layout = gridtest::PhoneLayout();
  const Grid blank(layout);
  layout.walls = {gridtest::CellCentre(blank, 40, 40)};  // cells 37..43 x 37..43
  Grid grid(layout);
  const SearchGraph graph(grid.nodes, grid.width);
  ASSERT_TRUE(graph.HasGridRows());
  EXPECT_EQ(graph.RowLength(), SearchGraph::kGridRowLength);
  const struct {
    int x;
    int y;
    unsigned bits;  // left, lower left, upper left, right, lower right, upper right, below, above
  } cases[] = {
      {0, 0, 0b10101000},         // bottom-left corner: right, upper right, above
      {74, 133, 0b01000011},      // top-right corner: left, lower left, below
      {36, 40, 0b11000111},       // beside the obstacle: nothing to its right
      {20, 20, 0b11111111},       // open ground
  };
  for (const auto& c : cases) {
    const int node = grid.MatrixToInd(c.x, c.y);
    EXPECT_EQ(graph.GridRows()[node], c.bits) << c.x << "," << c.y;
    int listed = 0;
    for (int k = 0; k < SearchGraph::kGridRowLength; ++k) {
      if (!((c.bits >> k) & 1u)) continue;
      const int neighbour = node + graph.GridOffsets()[static_cast<std::size_t>(k)];
      EXPECT_EQ(&grid.nodes[static_cast<std::size_t>(neighbour)], grid.nodes[static_cast<std::size_t>(node)].neighbours[listed])
          << c.x << "," << c.y << " candidate " << k;
      EXPECT_FLOAT_EQ(graph.StepCosts()[static_cast<std::size_t>(node) * 8 + static_cast<std::size_t>(k)],
                      Vec3::Distance(grid.nodes[static_cast<std::size_t>(neighbour)].Position(),
                                     grid.nodes[static_cast<std::size_t>(node)].Position()));
      ++listed;
    }
    EXPECT_EQ(listed, static_cast<int>(grid.nodes[static_cast<std::size_t>(node)].neighbours.size()));
  }
}

// Lists in another order (or naming nodes that are no candidates) keep the table, with the sentinel
// after each node's last neighbour, and the search still follows them in their own order.
TEST(SearchGraphTest, ListsThatAreNoGridsCandidatesKeepTheTable) {
  Grid grid(gridtest::PhoneLayout());
  std::vector<ZekNode> nodes = grid.nodes;  // the same cells, with lists of our own
  const int a = grid.MatrixToInd(10, 10);
  const int far = grid.MatrixToInd(60, 100);
  std::vector<ZekNode*> jump{&nodes[static_cast<std::size_t>(far)], &nodes[static_cast<std::size_t>(a + 1)]};
  for (ZekNode& n : nodes) n.neighbours = {};
  nodes[static_cast<std::size_t>(a)].neighbours = jump;

  SearchGraph graph(nodes, grid.width);
  EXPECT_FALSE(graph.HasGridRows());
  EXPECT_EQ(graph.RowLength(), 2);
  EXPECT_EQ(graph.Neighbours()[2 * a], far);
  EXPECT_EQ(graph.Neighbours()[2 * a + 1], a + 1);
  EXPECT_EQ(graph.Neighbours()[2 * (a + 1)], graph.state.Sentinel());
  EXPECT_EQ(ZekPathFinder::Instance().FindPath(graph, nodes, a, far, true),
            (std::vector<ZekNode*>{&nodes[static_cast<std::size_t>(far)]}));
}

// A node with more neighbours than one group of decisions holds (32): every group is weighed. The hub
// has 40 leaves one unit away in all directions; a target of its own, out of reach, makes the search
// explore every leaf, nearest the target first.
TEST(SearchGraphTest, LongListsAreWeighedGroupByGroup) {
  const int leaves = 40;
  std::vector<ZekNode> nodes;
  nodes.emplace_back(Vec3(0.0f, 0.0f), true);  // the hub
  for (int i = 0; i < leaves; ++i) {
    const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(leaves);
    nodes.emplace_back(Vec3(std::cos(angle), std::sin(angle)), true);
  }
  nodes.emplace_back(Vec3(7.0f, 3.0f), true);  // the target, with no way in
  const int target = leaves + 1;
  std::vector<ZekNode*> fromHub;
  for (int i = 1; i <= leaves; ++i) fromHub.push_back(&nodes[static_cast<std::size_t>(i)]);
  nodes[0].neighbours = fromHub;

  SearchGraph graph(nodes);
  EXPECT_EQ(graph.RowLength(), leaves);
  std::vector<ZekNode*> nearestFirst = fromHub;
  std::stable_sort(nearestFirst.begin(), nearestFirst.end(), [&](const ZekNode* a, const ZekNode* b) {
    return Vec3::Distance(a->Position(), nodes[target].Position()) < Vec3::Distance(b->Position(), nodes[target].Position());
  });
  EXPECT_EQ(ZekPathFinder::Instance().FindPath(graph, nodes, 0, target, false), nearestFirst);
  // A leaf of the second group as the target: one step.
  EXPECT_EQ(ZekPathFinder::Instance().FindPath(graph, nodes, 0, 37, true), (std::vector<ZekNode*>{&nodes[37]}));
}

}  // namespace
