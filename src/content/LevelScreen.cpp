/*
 * Converts level-local positions into cells of one screen's navigation grid, and grid limits back
 * into ranges of positions. The constructor derives the scale, grid size, origin and marking sizes
 * from the device type and pixel size, and the other methods only read them. CellOf gives the
 * cell, the area methods grow it into the cells a tower, boss or obstacle takes up, and Inside
 * tests such an area against the grid. The range methods solve the same conditions backwards, so a
 * change to an area's extent must be repeated in its range.
 */
#include "content/LevelScreen.h"

#include <cmath>
#include <sstream>

#include "content/BattleTemplates.h"
#include "content/GarrisonLabel.h"
#include "content/HudLayout.h"

namespace {

// In world units and the same for every device. 134 rows make 10.05 and 120 rows make 9, exactly
// twice the camera half-heights below, so the grid covers the view's full height.
constexpr float kCellSize = 0.075f;

// Rounds to the nearest integer with halves going to the even neighbour, as the grid's markings do.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// Edges are inclusive, so sharing one row or column counts: columns 0 to 3 and 3 to 6 intersect.
bool CellRect::Intersects(const CellRect& other) const {
  return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
}

bool CellRect::Contains(GridCell cell) const {
  return cell.x >= left && cell.x <= right && cell.y >= bottom && cell.y <= top;
}

LevelScreen::LevelScreen(ENUM_Device_Type device, int pixelWidth, int pixelHeight)
    : device_(device), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {
  const float ratio = static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
  // The scale is 1 on the reference shape. A 1080 x 2340 phone gets about 0.4615 / 0.5625 = 0.82,
  // which shrinks the container and the markings below.
  levelScale_ = device == ENUM_Device_Type::Phone ? ratio / 0.5625f : ratio / 0.75f;
  containerScale_ = levelScale_ * 0.7f;
  height_ = device == ENUM_Device_Type::Phone ? 134 : 120;
  originY_ = device == ENUM_Device_Type::Phone ? -5.0f : -4.5f;
  // Multiplies before the integer division, which drops the fraction: 134 * 1080 / 1920 gives 75
  // columns, 1080 x 2340 gives 61. The pixel height must not be zero.
  width_ = height_ * pixelWidth / pixelHeight;
  originX_ = originY_ * static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
  const float s = levelScale_;
  towerTop_ = RoundHalfEven(8.0f * s);
  towerBottom_ = RoundHalfEven(7.0f * s);
  towerLeft_ = RoundHalfEven(5.0f * s);
  towerRight_ = RoundHalfEven(6.0f * s);
  // Rounded up, unlike the tower and boss markings, so an obstacle's reach is not understated on
  // narrow screens: 3.28 becomes 4.
  obstacleRadius_ = static_cast<int>(std::ceil(4.0f * s));
  bossTop_ = RoundHalfEven(7.0f * s);
  bossBottom_ = RoundHalfEven(12.0f * s);
  bossSide_ = RoundHalfEven(9.0f * s);
}

std::vector<LevelScreen> LevelScreen::ScreensFor(ENUM_Device_Type device) {
  if (device == ENUM_Device_Type::Phone) return {LevelScreen(ENUM_Device_Type::Phone, 1080, 1920), LevelScreen(ENUM_Device_Type::Phone, 1080, 2340)};
  return {LevelScreen(ENUM_Device_Type::Tablet, 1536, 2048)};
}

const char* LevelScreen::FolderName(ENUM_Device_Type device) { return device == ENUM_Device_Type::Phone ? "phone" : "tablet"; }

float LevelScreen::CameraHalfHeight(ENUM_Device_Type device) { return device == ENUM_Device_Type::Phone ? 5.025f : 4.5f; }
float LevelScreen::CameraCentreY(ENUM_Device_Type device) { return device == ENUM_Device_Type::Phone ? 0.025f : 0.0f; }

std::string LevelScreen::ShapeName() const {
  // Phones are named by their long side against 9, tablets against 3.
  const int shortSide = device_ == ENUM_Device_Type::Phone ? 9 : 3;
  std::ostringstream text;
  // 1920 / 1080 * 9 prints as 16, since the stream's default six digits hide the float error; 2340
  // gives 19.5.
  text << static_cast<float>(pixelHeight_) / static_cast<float>(pixelWidth_) * static_cast<float>(shortSide) << ":"
       << shortSide;
  return text.str();
}

std::string LevelScreen::Name() const {
  return std::to_string(pixelWidth_) + " x " + std::to_string(pixelHeight_) + " " +
         (device_ == ENUM_Device_Type::Phone ? "phone" : "tablet");
}

GridCell LevelScreen::CellOf(float localX, float localY) const {
  const float worldX = localX * containerScale_;
  const float worldY = localY * containerScale_;
  // Floor, not a plain cast: a cast would turn -0.5 into cell 0 and bring a position just off the
  // grid back onto it.
  return GridCell{static_cast<int>(std::floor((worldX - originX_) / kCellSize)),
                  static_cast<int>(std::floor((worldY - originY_) / kCellSize))};
}

CellRect LevelScreen::TowerArea(GridCell cell) const {
  // At scale 1 a tower at cell (37, 66) covers columns 32 to 43 and rows 58 to 74; the extra row
  // is the mouth.
  return CellRect{cell.x - towerLeft_, cell.y - towerBottom_ - 1, cell.x + towerRight_, cell.y + towerTop_};
}

CellRect LevelScreen::BossArea(GridCell cell) const {
  return CellRect{cell.x - bossSide_, cell.y - bossBottom_ - 1, cell.x + bossSide_, cell.y + bossTop_};
}

bool LevelScreen::InBossEntrance(GridCell boss, GridCell cell) const {
  return cell.x == boss.x && cell.y <= boss.y && cell.y >= boss.y - bossBottom_ - 1;
}

CellRect LevelScreen::ObstacleArea(GridCell cell) const {
  const int reach = obstacleRadius_ - 1;
  return CellRect{cell.x - reach, cell.y - reach, cell.x + reach, cell.y + reach};
}

bool LevelScreen::InTowerEntrance(GridCell tower, GridCell cell) const {
  return cell.x == tower.x && cell.y <= tower.y && cell.y >= tower.y - towerBottom_ - 1;
}

bool LevelScreen::Inside(const CellRect& rect) const {
  // Tests the outer edges alone, so it relies on left <= right and bottom <= top.
  return rect.left >= 0 && rect.bottom >= 0 && rect.right < width_ && rect.top < height_;
}

LocalRange LevelScreen::CellRange(float origin, int cells, int before, int after) const {
  // Inverts CellOf. For towers across a 1080 x 1920 phone, 5 cells before and 6 after of 75 give
  // about -3.48 to 3.375; the last allowed cell, 68, reaches column 74.
  return LocalRange{(origin + static_cast<float>(before) * kCellSize) / containerScale_,
                    (origin + static_cast<float>(cells - after) * kCellSize) / containerScale_};
}

LocalRange LevelScreen::TowerRangeX() const { return CellRange(originX_, width_, towerLeft_, towerRight_); }
// The added 1 matches the mouth row in TowerArea.
LocalRange LevelScreen::TowerRangeY() const { return CellRange(originY_, height_, towerBottom_ + 1, towerTop_); }
LocalRange LevelScreen::ObstacleRangeX() const {
  return CellRange(originX_, width_, obstacleRadius_ - 1, obstacleRadius_ - 1);
}
LocalRange LevelScreen::ObstacleRangeY() const {
  return CellRange(originY_, height_, obstacleRadius_ - 1, obstacleRadius_ - 1);
}
LocalRange LevelScreen::BossRangeX() const { return CellRange(originX_, width_, bossSide_, bossSide_); }
LocalRange LevelScreen::BossRangeY() const { return CellRange(originY_, height_, bossBottom_ + 1, bossTop_); }

LocalRange LevelScreen::HudFreeTowerRangeY() const {
  const float hudUnit = HudLayout::PixelsPerUnit(pixelWidth_, pixelHeight_);
  const float halfHeight = CameraHalfHeight(device_);
  // World height of one screen pixel, used to carry the HUD bands from HUD units through pixels
  // into world units.
  const float worldPerPixel = 2.0f * halfHeight / static_cast<float>(pixelHeight_);
  const float top = CameraCentreY(device_) + halfHeight - HudLayout::TopBand() * hudUnit * worldPerPixel;
  const float bottom = CameraCentreY(device_) - halfHeight + HudLayout::BottomBand() * hudUnit * worldPerPixel;
  // The badge keeps its size on the screen whatever the container's scale.
  const float badgeHalf = GarrisonLabel::kSize * 0.5f * hudUnit * worldPerPixel / containerScale_;
  // Subtracting the badge's and flag's offsets turns limits on those parts into limits on the
  // tower's own position. The badge is placed by its centre, so half its size is added at the
  // bottom.
  return LocalRange{bottom / containerScale_ - BattleTemplates::kGarrisonY + badgeHalf,
                    top / containerScale_ - BattleTemplates::kTowerTop};
}
