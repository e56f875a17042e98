// Paths for units between world positions: end points outside the grid, the path cache and the
// debug overlay's view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GridFixtures.h"
#include "navigation/Grid.h"

using gridtest::CellCentre;
using gridtest::PhoneLayout;

namespace {

// Two towers on the phone grid; a unit leaves a tower at its position + (0, -0.4).
GridLayout TwoTowers() {
  GridLayout layout = PhoneLayout();
  layout.friendlyTowers = {Vec3(-1.12f, -3.5f)};
  layout.enemyTowers = {Vec3(1.12f, 3.36f)};
  layout.walls = {Vec3(0.0f, 0.98f)};
  return layout;
}
const Vec3 kFriendlyExit(-1.12f, -3.9f);
const Vec3 kEnemyTower(1.12f, 3.36f);

TEST(GridPathTest, UnitPathRunsFromTheFirstStepToTheTargetsCell) {
  Grid grid(TwoTowers());
  const std::vector<Vec3> path = grid.GetPathForUnit(kFriendlyExit, kEnemyTower);
  ASSERT_GT(path.size(), 50u);

  int sx = 0, sy = 0, tx = 0, ty = 0, lx = 0, ly = 0;
  grid.GetXY(kFriendlyExit, sx, sy);
  grid.GetXY(kEnemyTower, tx, ty);
  const Vec3 last = path.back();
  grid.GetXY(Vec3(last.x + grid.cellSize / 2, last.y + grid.cellSize / 2), lx, ly);
  EXPECT_EQ(lx, tx);
  EXPECT_EQ(ly, ty);
  // Each step moves to one of the eight cells around, starting next to the unit's cell.
  Vec3 at = grid.GetWorldPosition(sx, sy);
  for (const Vec3& p : path) {
    EXPECT_LE(std::fabs(p.x - at.x), grid.cellSize * 1.01f);
    EXPECT_LE(std::fabs(p.y - at.y), grid.cellSize * 1.01f);
    EXPECT_GT(std::fabs(p.x - at.x) + std::fabs(p.y - at.y), grid.cellSize * 0.5f);
    at = p;
  }
}

TEST(GridPathTest, EndPointsOutsideTheGridGiveNoPath) {
  Grid grid(TwoTowers());
  const struct {
    const char* what;
    Vec3 from;
    Vec3 to;
  } cases[] = {
      {"start below the grid", Vec3(0.0f, -5.3f), kEnemyTower},
      {"start left of the grid", Vec3(-2.9f, 0.0f), kEnemyTower},
      {"target above the grid", kFriendlyExit, Vec3(0.0f, 5.2f)},
      {"target right of the grid", kFriendlyExit, Vec3(2.9f, 0.0f)},
      {"start not a number", Vec3(std::nanf(""), 0.0f), kEnemyTower},
      {"target far away", kFriendlyExit, Vec3(0.0f, 1e30f)},
  };
  for (const auto& c : cases) EXPECT_TRUE(grid.GetPathForUnit(c.from, c.to).empty()) << c.what;
  EXPECT_EQ(grid.CacheHits() + grid.CacheMisses(), 0);
}

TEST(GridPathTest, RepeatedRequestsShareOneSearch) {
  Grid grid(TwoTowers());
  Grid fresh(TwoTowers());
  const std::vector<Vec3> first = grid.GetPathForUnit(kFriendlyExit, kEnemyTower);
  EXPECT_EQ(grid.CacheMisses(), 1);
  EXPECT_EQ(grid.CacheHits(), 0);

  // Other queries in between leave their marks in the nodes; the cached answer is still what a new
  // search on an untouched grid finds.
  grid.GetPathForUnit(Vec3(1.12f, 2.96f), Vec3(-1.12f, -3.5f));
  grid.GetPathForUnit(Vec3(-2.0f, 4.0f), Vec3(2.0f, -4.0f));
  for (int i = 0; i < 5; ++i) {
    // A different point in the same cell is the same request.
    EXPECT_EQ(grid.GetPathForUnit(Vec3(kFriendlyExit.x + 0.01f, kFriendlyExit.y), kEnemyTower), first);
  }
  EXPECT_EQ(grid.CacheHits(), 5);
  EXPECT_EQ(grid.CacheMisses(), 3);
  EXPECT_EQ(fresh.GetPathForUnit(kFriendlyExit, kEnemyTower), first);

  // No path is remembered too: the walled-in target is not flooded for twice.
  grid.SetNodesUnwalkableRect(5, 5, 7, 7);
  grid.nodes[grid.MatrixToInd(6, 6)].walkable = true;
  grid.SetNeighboursList();
  const Vec3 walledIn = CellCentre(grid, 6, 6);
  EXPECT_TRUE(grid.GetPathForUnit(kFriendlyExit, walledIn).empty());
  EXPECT_TRUE(grid.GetPathForUnit(kFriendlyExit, walledIn).empty());
  EXPECT_EQ(grid.CacheMisses(), 4);
  EXPECT_EQ(grid.CacheHits(), 6);
}

TEST(GridPathTest, PrecomputedPathsAreTheSearchesUnitsWouldGetAndCountAsHits) {
  Grid fresh(TwoTowers());
  const std::vector<Vec3> searched = fresh.GetPathForUnit(kFriendlyExit, kEnemyTower);

  Grid grid(TwoTowers());
  grid.PrecomputePaths({kFriendlyExit, Vec3(50.0f, 0.0f)}, {kEnemyTower});  // a start outside is skipped
  EXPECT_EQ(grid.CacheHits(), 0);
  EXPECT_EQ(grid.CacheMisses(), 0);
  EXPECT_TRUE(grid.RecentPaths().empty());
  EXPECT_EQ(grid.GetPathForUnit(kFriendlyExit, kEnemyTower), searched);
  EXPECT_EQ(grid.CacheHits(), 1);
  EXPECT_EQ(grid.CacheMisses(), 0);
}

// The set-up's searches run side by side; every path they cache must be the one a unit's own search
// would find, including the empty answer for a tower walled in and a pair asked for twice.
TEST(GridPathTest, SearchesRunTogetherCacheTheSamePathsAsSearchesOneByOne) {
  GridLayout layout = PhoneLayout();
  for (const float y : {-3.5f, -1.75f, 1.75f, 3.5f})
    for (const float x : {-1.96f, 0.0f, 1.96f}) (y < 0 ? layout.friendlyTowers : layout.enemyTowers).emplace_back(x, y);
  layout.walls = {Vec3(-1.0f, 0.0f), Vec3(0.0f, 0.0f), Vec3(1.0f, 0.0f), Vec3(0.5f, -2.6f)};
  std::vector<Vec3> doors, targets;
  for (const auto* towers : {&layout.friendlyTowers, &layout.enemyTowers})
    for (const Vec3& t : *towers) {
      doors.push_back(t + Vec3(0.0f, -0.4f));
      targets.push_back(t);
    }
  doors.push_back(doors.front());
  const Vec3 walledIn(2.5f, -4.5f);
  targets.push_back(walledIn);

  Grid fresh(layout);
  Grid grid(layout);
  int x = 0, y = 0;
  for (Grid* g : {&fresh, &grid}) {
    g->GetXY(walledIn, x, y);
    g->SetNodesUnwalkableRect(x - 2, y - 2, x + 2, y + 2);
    g->nodes[g->MatrixToInd(x, y)].walkable = true;
    g->SetNeighboursList();
  }
  grid.PrecomputePaths(doors, targets);
  int empty = 0;
  for (const Vec3& from : doors)
    for (const Vec3& to : targets) {
      const std::vector<Vec3> searched = fresh.GetPathForUnit(from, to);
      empty += searched.empty();
      EXPECT_EQ(grid.GetPathForUnit(from, to), searched) << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }
  EXPECT_EQ(empty, static_cast<int>(doors.size()));  // the walled-in target, from every door
  EXPECT_EQ(grid.CacheMisses(), 0);
}

TEST(GridPathTest, MarkingAfterConstructionForgetsCachedPaths) {
  Grid grid(TwoTowers());
  const std::vector<Vec3> before = grid.GetPathForUnit(kFriendlyExit, kEnemyTower);
  // Wall off a band across the middle, leaving one gap at the left edge.
  grid.SetNodesUnwalkableRect(1, 60, 74, 61);
  grid.SetNeighboursList();
  const std::vector<Vec3> after = grid.GetPathForUnit(kFriendlyExit, kEnemyTower);
  EXPECT_EQ(grid.CacheMisses(), 2);
  EXPECT_NE(after, before);
  EXPECT_GT(after.size(), before.size());
}

TEST(GridPathTest, OverlayShowsUnwalkableCellsAndTheLastFewPaths) {
  Grid grid(TwoTowers());
  const std::vector<Vec3> cells = grid.UnwalkableCellPositions();
  EXPECT_EQ(cells.size(), 2u * 184u + 49u);
  for (const Vec3& corner : cells) {
    int x = 0, y = 0;
    grid.GetXY(Vec3(corner.x + grid.cellSize / 2, corner.y + grid.cellSize / 2), x, y);
    EXPECT_FALSE(grid.nodes[grid.MatrixToInd(x, y)].walkable);
  }

  EXPECT_TRUE(grid.RecentPaths().empty());
  const std::vector<Vec3> path = grid.GetPathForUnit(kFriendlyExit, kEnemyTower);
  grid.GetPathForUnit(kFriendlyExit, kEnemyTower);
  grid.GetPathForUnit(Vec3(0.0f, -9.0f), kEnemyTower);
  ASSERT_EQ(grid.RecentPaths().size(), 3u);
  EXPECT_EQ(grid.RecentPaths()[0].path, path);
  EXPECT_FALSE(grid.RecentPaths()[0].fromCache);
  EXPECT_TRUE(grid.RecentPaths()[1].fromCache);
  EXPECT_EQ(grid.RecentPaths()[2].from, Vec3(0.0f, -9.0f));
  EXPECT_TRUE(grid.RecentPaths()[2].path.empty());

  for (int i = 0; i < 20; ++i) grid.GetPathForUnit(Vec3(-2.0f + 0.2f * static_cast<float>(i), -4.5f), kEnemyTower);
  ASSERT_EQ(grid.RecentPaths().size(), Grid::kRecentPathCount);
  EXPECT_EQ(grid.RecentPaths().back().from, Vec3(-2.0f + 0.2f * 19.0f, -4.5f));
}

}  // namespace
