// What the level set-up marks unwalkable under towers, obstacles and bosses, at the view's edges too,
// and how nodes are linked to their neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "GridFixtures.h"
#include "navigation/Grid.h"

using gridtest::Cell;
using gridtest::CellCentre;
using gridtest::PhoneLayout;
using gridtest::UnwalkableCells;

namespace {

enum class Kind { Tower, Obstacle, Boss };

// A footprint as offsets around the object's cell: columns -left..right, rows -bot..top, with the
// entrance column (dx = 0, dy <= 0) open when `entrance` is set.
struct FootprintCase {
  const char* name;
  Kind kind;
  float levelScale;
  int top;
  int bot;
  int left;
  int right;
  bool entrance;
  std::size_t count;
};

std::vector<Cell> Footprint(Cell centre, const FootprintCase& c) {
  std::vector<Cell> cells;
  for (int dx = -c.left; dx <= c.right; ++dx)
    for (int dy = -c.bot; dy <= c.top; ++dy)
      if (!(c.entrance && dx == 0 && dy <= 0)) cells.push_back({centre.x + dx, centre.y + dy});
  std::sort(cells.begin(), cells.end());
  return cells;
}

class GridFootprintTest : public testing::TestWithParam<FootprintCase> {};

TEST_P(GridFootprintTest, LevelSetUpMarksTheScaledFootprint) {
  const FootprintCase& c = GetParam();
  const Cell centre{37, 60};
  GridLayout layout = PhoneLayout();
  layout.levelScale = c.levelScale;
  {
    const Grid blank(layout);
    const Vec3 position = CellCentre(blank, centre.x, centre.y);
    switch (c.kind) {
      case Kind::Tower: layout.neutralTowers = {position}; break;
      case Kind::Obstacle: layout.walls = {position}; break;
      case Kind::Boss: layout.bosses = {position}; break;
    }
  }
  const Grid grid(layout);

  const std::vector<Cell> marked = UnwalkableCells(grid);
  EXPECT_EQ(marked.size(), c.count);
  std::vector<Cell> sorted = marked;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Footprint(centre, c));
}

INSTANTIATE_TEST_SUITE_P(
    Scales, GridFootprintTest,
    testing::Values(
        // 12 x 16 minus the 8 entrance cells.
        FootprintCase{"TowerAtScale1", Kind::Tower, 1.0f, 8, 7, 5, 6, true, 184},
        FootprintCase{"ObstacleAtScale1", Kind::Obstacle, 1.0f, 3, 3, 3, 3, false, 49},
        // 19 x 20 minus the 13 entrance cells.
        FootprintCase{"BossAtScale1", Kind::Boss, 1.0f, 7, 12, 9, 9, true, 367},
        // Halves round to even: bot 3.5 -> 4, left 2.5 -> 2; the obstacle's r = ceil(2) = 2.
        FootprintCase{"TowerAtHalfScale", Kind::Tower, 0.5f, 4, 4, 2, 3, true, 6 * 9 - 5},
        FootprintCase{"ObstacleAtHalfScale", Kind::Obstacle, 0.5f, 1, 1, 1, 1, false, 9},
        FootprintCase{"BossAtHalfScale", Kind::Boss, 0.5f, 4, 6, 4, 4, true, 9 * 11 - 7},
        // The tall phone: 8s = 6.56 -> 7, 7s = 5.74 -> 6, 5s = 4.10 -> 4, 6s = 4.92 -> 5; r = ceil(3.28) = 4.
        FootprintCase{"TowerOnTallPhone", Kind::Tower, 0.8205f, 7, 6, 4, 5, true, 10 * 14 - 7},
        FootprintCase{"ObstacleOnTallPhone", Kind::Obstacle, 0.8205f, 3, 3, 3, 3, false, 49}),
    [](const testing::TestParamInfo<FootprintCase>& test) { return std::string(test.param.name); });

TEST(GridMarkingTest, EverySideOfTowerIsMarkedAndARegularLevelHasNoBoss) {
  GridLayout layout = PhoneLayout();
  const Grid blank(layout);
  layout.friendlyTowers = {CellCentre(blank, 15, 20)};
  layout.neutralTowers = {CellCentre(blank, 37, 66)};
  layout.enemyTowers = {CellCentre(blank, 60, 110)};
  layout.bosses = {};
  const Grid grid(layout);
  EXPECT_EQ(UnwalkableCells(grid).size(), 3u * 184u);
}

// Square marking at and past the edges: only cells inside the grid change.
struct EdgeCase {
  const char* what;
  Cell centre;
  std::size_t count;
};

TEST(GridMarkingTest, SquareMarkingKeepsToTheGrid) {
  const EdgeCase cases[] = {
      {"lower-left corner", {0, 0}, 4 * 4},
      {"upper-right corner", {74, 133}, 4 * 4},
      {"left edge", {0, 60}, 4 * 7},
      {"top edge", {30, 133}, 7 * 4},
      {"two columns left of the grid", {-2, 60}, 2 * 7},
      {"far below the grid", {30, -40}, 0},
  };
  for (const EdgeCase& c : cases) {
    Grid grid(PhoneLayout());
    const Vec3 corner = grid.GetWorldPosition(c.centre.x, c.centre.y);
    grid.SetUnwalkableNodes({Vec3(corner.x + 0.03f, corner.y + 0.03f)}, 4, false);
    const std::vector<Cell> marked = UnwalkableCells(grid);
    EXPECT_EQ(marked.size(), c.count) << c.what;
    for (const Cell& cell : marked) {
      EXPECT_LE(std::abs(cell.x - c.centre.x), 3) << c.what;
      EXPECT_LE(std::abs(cell.y - c.centre.y), 3) << c.what;
    }
  }
}

TEST(GridMarkingTest, SquareMarkingCanLeaveAnEntranceAndNothingForRadiusZero) {
  Grid grid(PhoneLayout());
  grid.SetUnwalkableNodes({CellCentre(grid, 20, 20)}, 0, false);
  grid.SetUnwalkableNodes({CellCentre(grid, 20, 20)}, -3, false);
  EXPECT_TRUE(UnwalkableCells(grid).empty());

  grid.SetUnwalkableNodes({CellCentre(grid, 20, 20)}, 3, true);
  EXPECT_EQ(UnwalkableCells(grid).size(), 25u - 3u);
  for (int y = 18; y <= 20; ++y) EXPECT_TRUE(grid.nodes[grid.MatrixToInd(20, y)].walkable) << y;
  EXPECT_FALSE(grid.nodes[grid.MatrixToInd(20, 21)].walkable);
}

// Towers and bosses at the view's edge: their footprints are clipped instead of wrapping into the
// neighbouring row or running past the node list.
TEST(GridMarkingTest, RectangleMarkingAtTheEdgesMarksOnlyCellsInside) {
  const EdgeCase cases[] = {
      {"tower on the left edge", {0, 60}, 7 * 16 - 8},   // columns 0..6
      {"tower on the right edge", {74, 60}, 6 * 16 - 8}, // columns 69..74, the entrance column the last
      {"tower on the bottom row", {30, 0}, 12 * 9 - 1},  // rows 0..8, entrance only at its own cell
      {"tower in the top-right corner", {74, 133}, 5 * 8},  // rows 126..133, entrance open
      {"tower off the grid", {-20, 60}, 0},
  };
  for (const EdgeCase& c : cases) {
    Grid grid(PhoneLayout());
    grid.SetUnwalkableNodes({CellCentre(grid, c.centre.x, c.centre.y)}, 8, 7, 5, 6);
    const std::vector<Cell> marked = UnwalkableCells(grid);
    EXPECT_EQ(marked.size(), c.count) << c.what;
    for (const Cell& cell : marked) {
      EXPECT_TRUE(cell.x - c.centre.x >= -5 && cell.x - c.centre.x <= 6) << c.what << " " << cell.x;
      EXPECT_TRUE(cell.y - c.centre.y >= -7 && cell.y - c.centre.y <= 8) << c.what << " " << cell.y;
    }
  }
}

TEST(GridMarkingTest, TrollMarkingLeavesTheEntranceAndAWedgeOpen) {
  Grid grid(PhoneLayout());
  const Cell c{37, 70};
  grid.SetNodesUnwalkableTroll(CellCentre(grid, c.x, c.y), 7, 12, 9, 9);
  const auto walkable = [&](int dx, int dy) { return grid.nodes[grid.MatrixToInd(c.x + dx, c.y + dy)].walkable; };

  // Rows 1..7: 19 each; rows -5..0: 18 (entrance); row -6 keeps |dx| <= 6 open, -7 |dx| <= 7, -8
  // |dx| <= 8; rows -9..-12 are wholly open.
  EXPECT_EQ(UnwalkableCells(grid).size(), 7u * 19u + 6u * 18u + 6u + 4u + 2u);
  EXPECT_FALSE(walkable(0, 1));
  EXPECT_TRUE(walkable(0, -3));
  EXPECT_FALSE(walkable(6, -5));
  EXPECT_TRUE(walkable(6, -6));
  EXPECT_FALSE(walkable(7, -6));
  EXPECT_TRUE(walkable(-8, -8));
  EXPECT_FALSE(walkable(-9, -8));
  EXPECT_TRUE(walkable(9, -9));
}

TEST(GridMarkingTest, RectMarkingIsInclusiveAndClipped) {
  Grid grid(PhoneLayout());
  grid.SetNodesUnwalkableRect(10, 20, 12, 23);
  EXPECT_EQ(UnwalkableCells(grid).size(), 3u * 4u);
  grid.SetNodesUnwalkableRect(-5, -5, 1, 0);
  EXPECT_EQ(UnwalkableCells(grid).size(), 12u + 2u);
  grid.SetNodesUnwalkableRect(5, 5, 4, 9);  // empty range
  EXPECT_EQ(UnwalkableCells(grid).size(), 14u);
}

struct NeighbourCase {
  const char* what;
  Cell cell;
  std::vector<Cell> expected;
};

TEST(GridMarkingTest, NeighbourListsFollowTheCandidateOrder) {
  const Grid grid(PhoneLayout());
  const NeighbourCase cases[] = {
      {"inside", {10, 10}, {{9, 10}, {9, 9}, {9, 11}, {11, 10}, {11, 9}, {11, 11}, {10, 9}, {10, 11}}},
      {"lower-left corner", {0, 0}, {{1, 0}, {1, 1}, {0, 1}}},
      {"upper-right corner", {74, 133}, {{73, 133}, {73, 132}, {74, 132}}},
      {"bottom edge", {5, 0}, {{4, 0}, {4, 1}, {6, 0}, {6, 1}, {5, 1}}},
  };
  for (const NeighbourCase& c : cases) {
    std::vector<Cell> got;
    for (const ZekNode* n : grid.nodes[grid.MatrixToInd(c.cell.x, c.cell.y)].neighbours)
      got.push_back(gridtest::CellOf(grid, n));
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(GridMarkingTest, NeighbourListsSkipUnwalkableNodesButAllowCornerCutting) {
  Grid grid(PhoneLayout());
  // Block both orthogonal cells between (10, 10) and (11, 11), and the cell (9, 10).
  grid.SetNodesUnwalkableRect(11, 10, 11, 10);
  grid.SetNodesUnwalkableRect(10, 11, 10, 11);
  grid.SetNodesUnwalkableRect(9, 10, 9, 10);
  grid.SetNeighboursList();

  std::vector<Cell> got;
  for (const ZekNode* n : grid.nodes[grid.MatrixToInd(10, 10)].neighbours) got.push_back(gridtest::CellOf(grid, n));
  EXPECT_EQ(got, (std::vector<Cell>{{9, 9}, {9, 11}, {11, 9}, {11, 11}, {10, 9}}));

  // An unwalkable node still lists its walkable neighbours, so a search can leave it.
  EXPECT_EQ(grid.nodes[grid.MatrixToInd(11, 10)].neighbours.size(), 7u);  // all but (10, 11)
  for (const ZekNode& node : grid.nodes)
    for (const ZekNode* n : node.neighbours) ASSERT_TRUE(n->walkable);
}

TEST(GridMarkingTest, AWalkableNodeWalledInOnAllSidesHasNoNeighbours) {
  Grid grid(PhoneLayout());
  grid.SetNodesUnwalkableRect(19, 19, 21, 21);
  grid.nodes[grid.MatrixToInd(20, 20)].walkable = true;
  grid.SetNeighboursList();
  EXPECT_TRUE(grid.nodes[grid.MatrixToInd(20, 20)].neighbours.empty());
}

}  // namespace
