// Grid size and placement per screen, node layout, and the cell <-> index <-> world conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "GridFixtures.h"
#include "navigation/Grid.h"
#include "platform/core/Log.h"

using gridtest::PhoneLayout;

namespace {

// One screen and the grid expected on it. Columns are the rows times the pixel aspect, rounded
// down: 134 * 1080 / 1920 = 75.4 gives 75. The origin uses the unrounded aspect: -5 * 1080 / 1920
// = -2.8125.
struct ScreenCase {
  const char* name;
  ENUM_Device_Type device;
  int pixelWidth;
  int pixelHeight;
  int width;
  int height;
  float originX;
  float originY;
};

class GridScreenTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(GridScreenTest, SizeAndOriginFollowTheCamera) {
  const ScreenCase& c = GetParam();
  const Grid grid(gridtest::ScreenLayout(c.device, c.pixelWidth, c.pixelHeight));

  EXPECT_EQ(grid.width, c.width);
  EXPECT_EQ(grid.height, c.height);
  EXPECT_FLOAT_EQ(grid.cellSize, 0.075f);
  EXPECT_FLOAT_EQ(grid.originPosition.x, c.originX);
  EXPECT_FLOAT_EQ(grid.originPosition.y, c.originY);
  EXPECT_FLOAT_EQ(grid.originPosition.z, 0.0f);
  EXPECT_FLOAT_EQ(grid.yOffset, c.originY);
  ASSERT_EQ(grid.nodes.size(), static_cast<std::size_t>(c.width * c.height));
}

// The two 9:16 phones differ in pixels yet expect the same grid, as only the aspect counts. The
// lambda's result becomes part of the gtest name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, GridScreenTest,
    testing::Values(ScreenCase{"Phone1080x1920", ENUM_Device_Type::Phone, 1080, 1920, 75, 134, -2.8125f, -5.0f},
                    ScreenCase{"PhoneWindow540x960", ENUM_Device_Type::Phone, 540, 960, 75, 134, -2.8125f, -5.0f},
                    ScreenCase{"Tablet1536x2048", ENUM_Device_Type::Tablet, 1536, 2048, 90, 120, -3.375f, -4.5f},
                    // 134 * 1080 / 2340 = 61.8: whole columns only.
                    ScreenCase{"TallPhone1080x2340", ENUM_Device_Type::Phone, 1080, 2340, 61, 134,
                               -5.0f * 1080.0f / 2340.0f, -5.0f}),
    [](const testing::TestParamInfo<ScreenCase>& test) { return std::string(test.param.name); });

TEST(GridTest, CameraWithoutAreaGivesAnEmptyGridAndSaysWhy) {
  Log::SetEcho(false);
  // The log's lines outlive a test, so they are cleared for the count of exactly one below to hold
  // whatever ran before.
  Log::ClearLines();
  GridLayout layout = PhoneLayout();
  layout.cameraPixelHeight = 0;
  // A tower gives the constructor something to mark although there are no nodes; it may not add a
  // log line of its own.
  layout.friendlyTowers = {Vec3(0.0f, 0.0f)};
  Grid grid(layout);

  EXPECT_EQ(grid.width, 0);
  EXPECT_TRUE(grid.nodes.empty());
  EXPECT_TRUE(grid.GetPathForUnit(Vec3(0.0f, -1.0f), Vec3(0.0f, 1.0f)).empty());
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, Log::Level::Error);
  EXPECT_NE(Log::Lines()[0].text.find("0 x 0"), std::string::npos) << Log::Lines()[0].text;
}

TEST(GridTest, NodesAreRowMajorAtTheirCellCorners) {
  const Grid grid(PhoneLayout());
  // The last pair is the last node of the 75 x 134 grid: 74 + 133 * 75 = 10049.
  for (const auto& [x, y] : {std::pair{0, 0}, {74, 0}, {0, 1}, {37, 66}, {74, 133}}) {
    const int index = x + y * 75;
    const ZekNode& node = grid.nodes[index];
    EXPECT_FLOAT_EQ(node.Position().x, -2.8125f + 0.075f * static_cast<float>(x)) << x << "," << y;
    EXPECT_FLOAT_EQ(node.Position().y, -5.0f + 0.075f * static_cast<float>(y)) << x << "," << y;
    EXPECT_TRUE(node.walkable);
  }
}

TEST(GridTest, IndexToMatrixUndoesMatrixToIndOnEveryCell) {
  const Grid grid(PhoneLayout());
  for (int y = 0; y < grid.height; ++y)
    for (int x = 0; x < grid.width; ++x) {
      const int index = grid.MatrixToInd(x, y);
      ASSERT_EQ(index, x + y * grid.width);
      ASSERT_EQ(grid.IndexToMatrix(index), std::pair(x, y));
    }
}

struct XYCase {
  const char* what;
  Vec3 position;
  int x;
  int y;
};

TEST(GridTest, GetXYFloorsTowardTheLowerLeft) {
  const Grid grid(PhoneLayout());  // origin (-2.8125, -5), cells of 0.075
  // (0 + 2.8125) / 0.075 = 37.5 gives column 37, and (-0.4 + 5) / 0.075 = 61.3 gives row 61. Just
  // below the origin the quotient is about -0.001: a plain cast to int would cut it to 0 and claim
  // row 0, while the floor gives -1.
  const XYCase cases[] = {
      {"the origin corner belongs to cell (0, 0)", Vec3(-2.8125f, -5.0f), 0, 0},
      {"just below the origin is row -1", Vec3(-2.8125f, -5.0001f), 0, -1},
      {"just left of the origin is column -1", Vec3(-2.8126f, -5.0f), -1, 0},
      {"inside the first cell", Vec3(-2.75f, -4.93f), 0, 0},
      {"the world's centre", Vec3(0.0f, 0.0f), 37, 66},
      {"a tower's exit below the centre", Vec3(0.0f, -0.4f), 37, 61},
      {"the last cell, top right", Vec3(2.81f, 5.04f), 74, 133},
      {"past the top right corner", Vec3(2.82f, 5.06f), 75, 134},
      {"z is ignored", Vec3(0.0f, 0.0f, 7.0f), 37, 66},
  };
  for (const XYCase& c : cases) {
    // Neither start value is an expected result, so an output left unwritten would fail.
    int x = 123;
    int y = 456;
    grid.GetXY(c.position, x, y);
    EXPECT_EQ(x, c.x) << c.what;
    EXPECT_EQ(y, c.y) << c.what;
  }
}

TEST(GridTest, GetXYOfPointsFarOutsideStaysOutsideWithoutOverflow) {
  const Grid grid(PhoneLayout());
  // Casting a float to int is undefined in C++ when the value is NaN or does not fit, so these
  // points must be caught before such a cast.
  const Vec3 far[] = {Vec3(1e30f, 0.0f), Vec3(0.0f, -1e30f), Vec3(std::nanf(""), 0.0f),
                      Vec3(0.0f, std::numeric_limits<float>::infinity())};
  for (const Vec3& p : far) {
    // Cell (0, 0) is inside the grid, so the check below fails if both outputs are left as they
    // are.
    int x = 0;
    int y = 0;
    grid.GetXY(p, x, y);
    EXPECT_FALSE(grid.IsInside(x, y)) << p.x << "," << p.y;
  }
}

}  // namespace
