// The neighbour lists as the search reads them: the grid's short rows when the lists follow the
// grid's candidates, the table otherwise, and the same answers from both.
#include <gtest/gtest.h>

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

}  // namespace
