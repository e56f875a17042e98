// A* on the grid: the cases a unit meets (same cell, walled-in target, straight and diagonal runs), the
// exploring mode, re-ordering after a cheaper route, and independence from earlier searches.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "GridFixtures.h"
#include "navigation/Grid.h"
#include "navigation/ZekPathFinder.h"

using gridtest::Cell;
using gridtest::CellOf;
using gridtest::PhoneLayout;

namespace {

std::vector<ZekNode*> Find(Grid& grid, Cell from, Cell to, bool fullPath = true) {
  return grid.FindPath(grid.MatrixToInd(from.x, from.y), grid.MatrixToInd(to.x, to.y), fullPath);
}

int IndexOf(const std::vector<ZekNode>& nodes, const ZekNode* node) { return static_cast<int>(node - nodes.data()); }

std::vector<Cell> Cells(const Grid& grid, const std::vector<ZekNode*>& path) {
  std::vector<Cell> cells;
  for (const ZekNode* n : path) cells.push_back(CellOf(grid, n));
  return cells;
}

float Cost(const ZekNode& start, const std::vector<ZekNode*>& path) {
  float cost = 0.0f;
  Vec3 at = start.Position();
  for (const ZekNode* n : path) {
    cost += Vec3::Distance(at, n->Position());
    at = n->Position();
  }
  return cost;
}

TEST(ZekPathFinderTest, InstanceIsOneSharedFinder) {
  EXPECT_EQ(&ZekPathFinder::Instance(), &ZekPathFinder::Instance());
}

TEST(ZekPathFinderTest, OpenGroundRuns) {
  const struct {
    const char* what;
    Cell from;
    Cell to;
    std::vector<Cell> path;
    float cost;
  } cases[] = {
      {"5 cells to the right", {20, 30}, {25, 30}, {{21, 30}, {22, 30}, {23, 30}, {24, 30}, {25, 30}}, 5 * 0.075f},
      {"3 up and 3 right: three diagonal steps", {20, 30}, {23, 33}, {{21, 31}, {22, 32}, {23, 33}},
       3 * 0.075f * std::sqrt(2.0f)},
      {"one step down", {20, 30}, {20, 29}, {{20, 29}}, 0.075f},
      {"start and target in one cell", {20, 30}, {20, 30}, {}, 0.0f},
  };
  for (const auto& c : cases) {
    Grid grid(PhoneLayout());
    const std::vector<ZekNode*> path = Find(grid, c.from, c.to);
    EXPECT_EQ(Cells(grid, path), c.path) << c.what;
    EXPECT_NEAR(Cost(grid.nodes[grid.MatrixToInd(c.from.x, c.from.y)], path), c.cost, 1e-5f) << c.what;
  }
}

TEST(ZekPathFinderTest, GoesAroundATowerAndEntersItFromBelow) {
  GridLayout layout = PhoneLayout();
  const Grid blank(layout);
  layout.neutralTowers = {gridtest::CellCentre(blank, 37, 70)};
  Grid grid(layout);

  // From above the tower to its own cell: the only way in is the open column below it.
  const std::vector<ZekNode*> path = Find(grid, {37, 85}, {37, 70});
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(CellOf(grid, path.back()), (Cell{37, 70}));
  EXPECT_EQ(CellOf(grid, path[path.size() - 8]), (Cell{37, 63}));  // the entrance's lowest cell
  for (const ZekNode* n : path) EXPECT_TRUE(n->walkable);
}

TEST(ZekPathFinderTest, EnclosedTargetInBothModes) {
  Grid grid(PhoneLayout());
  // A ring around (50, 100) closes the target off; a box around (10, 10) limits what the start can
  // reach to its 5 x 5 inside.
  grid.SetNodesUnwalkableRect(49, 99, 51, 101);
  grid.nodes[grid.MatrixToInd(50, 100)].walkable = true;
  grid.SetNodesUnwalkableRect(7, 7, 13, 13);
  grid.SetNodesUnwalkableRect(8, 8, 12, 12);
  for (int x = 8; x <= 12; ++x)
    for (int y = 8; y <= 12; ++y) grid.nodes[grid.MatrixToInd(x, y)].walkable = true;
  grid.SetNeighboursList();

  EXPECT_TRUE(Find(grid, {10, 10}, {50, 100}).empty());
  EXPECT_TRUE(Find(grid, {30, 30}, {50, 100}).empty());  // open ground, still no way in

  // Searched on a graph of our own, to read the search's costs afterwards.
  SearchGraph graph(grid.nodes, grid.width);
  ASSERT_TRUE(graph.HasGridRows());
  const std::vector<ZekNode*> explored = ZekPathFinder::Instance().FindPath(
      graph, grid.nodes, grid.MatrixToInd(10, 10), grid.MatrixToInd(50, 100), false);
  ASSERT_EQ(explored.size(), 24u);  // every reachable node once, the start excepted
  std::set<Cell> seen;
  for (const Cell& cell : Cells(grid, explored)) {
    EXPECT_TRUE(cell.x >= 8 && cell.x <= 12 && cell.y >= 8 && cell.y <= 12) << cell.x << "," << cell.y;
    EXPECT_NE(cell, (Cell{10, 10}));
    seen.insert(cell);
  }
  EXPECT_EQ(seen.size(), 24u);
  // In the order taken: first the straight step up (a hair cheaper in FCost than the diagonal toward
  // the target), and FCost never falls along the way.
  EXPECT_EQ(CellOf(grid, explored.front()), (Cell{10, 11}));
  for (std::size_t i = 1; i < explored.size(); ++i)
    EXPECT_GE(graph.state.FCost(IndexOf(grid.nodes, explored[i])),
              graph.state.FCost(IndexOf(grid.nodes, explored[i - 1])) - 1e-6f);
}

TEST(ZekPathFinderTest, ExploringModeReturnsThePathWhenTheTargetIsReached) {
  Grid grid(PhoneLayout());
  const std::vector<ZekNode*> full = Find(grid, {20, 30}, {25, 30}, true);
  EXPECT_EQ(Find(grid, {20, 30}, {25, 30}, false), full);
}

TEST(ZekPathFinderTest, SearchesFromAnUnwalkableStartLeaveIt) {
  Grid grid(PhoneLayout());
  grid.SetNodesUnwalkableRect(20, 20, 22, 22);
  grid.SetNeighboursList();
  const std::vector<ZekNode*> path = Find(grid, {21, 22}, {21, 26});  // on the block's top edge
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(CellOf(grid, path.back()), (Cell{21, 26}));
  for (const ZekNode* n : path) EXPECT_TRUE(n->walkable);
}

TEST(ZekPathFinderTest, IndexesOutsideTheNodeListGiveNoPath) {
  Grid grid(PhoneLayout());
  const int count = static_cast<int>(grid.nodes.size());
  for (const auto& [from, to] : {std::pair{-1, 5}, {5, -1}, {count, 5}, {5, count}})
    EXPECT_TRUE(ZekPathFinder::Instance().FindPath(grid.nodes, from, to, true).empty()) << from << " " << to;
}

TEST(ZekPathFinderTest, RetracePathFollowsParentsFromTheEnd) {
  std::vector<ZekNode> nodes;
  for (int i = 0; i < 4; ++i) nodes.emplace_back(Vec3(static_cast<float>(i), 0.0f), true);
  SearchState state(4);
  for (int i = 1; i < 4; ++i) state.parent[i] = i - 1;
  EXPECT_EQ(ZekPathFinder::RetracePath(nodes, state, 0, 3), (std::vector<ZekNode*>{&nodes[1], &nodes[2], &nodes[3]}));
  EXPECT_EQ(ZekPathFinder::RetracePath(nodes, state, 1, 3), (std::vector<ZekNode*>{&nodes[2], &nodes[3]}));
  EXPECT_TRUE(ZekPathFinder::RetracePath(nodes, state, 2, 2).empty());
}

// A hand-made graph: S's neighbours are B (straight toward the far target T) and A (off to the side).
// B is taken first and reaches N and D; A is taken next and reaches N by a cheaper route, which must
// lift N above D in the heap at once. T has no way in, so the exploring mode lists the order taken.
TEST(ZekPathFinderTest, ACheaperRouteFoundLaterMovesTheNodeUpTheHeap) {
  enum { S, B, A, N, D, T };
  std::vector<ZekNode> nodes;
  const Vec3 positions[] = {{0, 0}, {1, 0}, {0.5f, 1}, {1, 2}, {1, -1.8f}, {10, 0}};
  for (int i = 0; i < 6; ++i) nodes.emplace_back(positions[i], true);
  const std::vector<ZekNode*> fromS{&nodes[B], &nodes[A]};
  const std::vector<ZekNode*> fromB{&nodes[N], &nodes[D]};
  const std::vector<ZekNode*> fromA{&nodes[N]};
  nodes[S].neighbours = fromS;
  nodes[B].neighbours = fromB;
  nodes[A].neighbours = fromA;

  SearchGraph graph(nodes);
  EXPECT_FALSE(graph.HasGridRows());
  const std::vector<ZekNode*> explored = ZekPathFinder::Instance().FindPath(graph, nodes, S, T, false);
  // F via B: N = 3 + 9.22 = 12.22, D = 2.8 + 9.18 = 11.98; via A: N = 2.24 + 9.22 = 11.46.
  EXPECT_EQ(explored, (std::vector<ZekNode*>{&nodes[B], &nodes[A], &nodes[N], &nodes[D]}));
  EXPECT_EQ(graph.state.parent[N], A);
  EXPECT_NEAR(graph.state.gCost[N], 2.0f * std::sqrt(1.25f), 1e-5f);
  EXPECT_NEAR(graph.state.hCost[N], std::sqrt(85.0f), 1e-5f);
  // The same graph without a prepared table gives the same exploration.
  EXPECT_EQ(ZekPathFinder::Instance().FindPath(nodes, S, T, false), explored);
}

// Whatever earlier searches left in the nodes, the same query gives the same path as on a fresh grid.
TEST(ZekPathFinderTest, EarlierSearchesNeverChangeAPath) {
  GridLayout layout = PhoneLayout();
  const Grid blank(layout);
  layout.neutralTowers = {gridtest::CellCentre(blank, 20, 40), gridtest::CellCentre(blank, 55, 90)};
  layout.walls = {gridtest::CellCentre(blank, 37, 66), gridtest::CellCentre(blank, 30, 70)};
  const struct {
    Cell from;
    Cell to;
  } queries[] = {{{5, 5}, {70, 128}}, {{70, 128}, {5, 5}}, {{20, 34}, {55, 90}}, {{55, 84}, {20, 40}},
                 {{37, 20}, {37, 110}}, {{2, 66}, {72, 66}}};

  Grid used(layout);
  for (const auto& warmUp : queries) Find(used, warmUp.from, warmUp.to);
  for (const auto& q : queries) {
    Grid fresh(layout);
    const std::vector<Cell> expected = Cells(fresh, Find(fresh, q.from, q.to));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Cells(used, Find(used, q.from, q.to)), expected) << q.from.x << "," << q.from.y;
  }
}

}  // namespace
