#include <gtest/gtest.h>

#include <string>

#include "content/LevelScreen.h"

// The layout check must see a level exactly as the battle's navigation grid will: same container
// scale, same grid size, same marking sizes (rounded halves to even).

namespace {

struct ScreenCase {
  ENUM_Device_Type device;
  int pixelWidth;
  int pixelHeight;
  float containerScale;
  int gridWidth;
  int gridHeight;
  int towerColumns;  // footprint columns
  int towerRows;     // footprint rows plus the row below the entrance
  int obstacleSide;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.pixelWidth << " x " << c.pixelHeight; }

class Screens : public testing::TestWithParam<ScreenCase> {};

}  // namespace

TEST_P(Screens, MatchTheBattleGrid) {
  const ScreenCase& c = GetParam();
  const LevelScreen screen(c.device, c.pixelWidth, c.pixelHeight);
  EXPECT_NEAR(screen.containerScale(), c.containerScale, 1e-3f);
  EXPECT_EQ(screen.width(), c.gridWidth);
  EXPECT_EQ(screen.height(), c.gridHeight);
  const CellRect tower = screen.TowerArea(GridCell{30, 60});
  EXPECT_EQ(tower.right - tower.left + 1, c.towerColumns);
  EXPECT_EQ(tower.top - tower.bottom + 1, c.towerRows);
  const CellRect obstacle = screen.ObstacleArea(GridCell{30, 60});
  EXPECT_EQ(obstacle.right - obstacle.left + 1, c.obstacleSide);
  EXPECT_EQ(obstacle.top - obstacle.bottom + 1, c.obstacleSide);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, Screens,
    testing::Values(ScreenCase{ENUM_Device_Type::Phone, 1080, 1920, 0.7f, 75, 134, 12, 17, 7},
                    ScreenCase{ENUM_Device_Type::Phone, 540, 960, 0.7f, 75, 134, 12, 17, 7},
                    ScreenCase{ENUM_Device_Type::Tablet, 1536, 2048, 0.7f, 90, 120, 12, 17, 7},
                    // Scale 0.8205: top 7, bottom 6, left 4, right 5; obstacle radius rounds up to 4.
                    ScreenCase{ENUM_Device_Type::Phone, 1080, 2340, 0.5744f, 61, 134, 10, 15, 7},
                    // Scale 0.5: bottom 3.5 → 4 and left 2.5 → 2 (halves to even); obstacle radius 2.
                    ScreenCase{ENUM_Device_Type::Phone, 540, 1920, 0.35f, 37, 134, 6, 10, 3}),
    [](const auto& test) { return std::to_string(test.param.pixelWidth) + "x" + std::to_string(test.param.pixelHeight); });

TEST(LevelScreen, CellsFollowTheGridOrigin) {
  const LevelScreen phone(ENUM_Device_Type::Phone, 1080, 1920);
  // The grid starts at world (−2.8125, −5.0); level-local 0 is world 0.
  const GridCell centre = phone.CellOf(0.0f, 0.0f);
  EXPECT_EQ(centre.x, 37);
  EXPECT_EQ(centre.y, 66);
  const GridCell corner = phone.CellOf(-2.8125f / 0.7f + 0.001f, -5.0f / 0.7f + 0.001f);
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(corner.y, 0);
  const LevelScreen tablet(ENUM_Device_Type::Tablet, 1536, 2048);
  EXPECT_EQ(tablet.CellOf(0.0f, 0.1f).y, 60);  // the tablet grid starts at y −4.5
}

TEST(LevelScreen, TheEntranceColumnRunsFromTheTowerCellToTheRowBelowTheFootprint) {
  const LevelScreen phone(ENUM_Device_Type::Phone, 1080, 1920);
  const GridCell tower{30, 60};
  EXPECT_TRUE(phone.InTowerEntrance(tower, GridCell{30, 60}));
  EXPECT_TRUE(phone.InTowerEntrance(tower, GridCell{30, 52}));  // the row below the footprint
  EXPECT_FALSE(phone.InTowerEntrance(tower, GridCell{30, 51}));
  EXPECT_FALSE(phone.InTowerEntrance(tower, GridCell{30, 61}));
  EXPECT_FALSE(phone.InTowerEntrance(tower, GridCell{31, 58}));
}
