#pragma once
#include <string>
#include <vector>

#include "helpers/ENUM_Device_Type.h"

// A grid cell: column and row of the navigation grid of one screen.
struct GridCell {
  int x = 0;
  int y = 0;
};

// An inclusive rectangle of grid cells.
struct CellRect {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;

  bool Intersects(const CellRect& other) const;
  bool Contains(GridCell cell) const;
};

// A span of level-local positions, from `from` up to (not including) `to`.
struct LocalRange {
  float from = 0.0f;
  float to = 0.0f;
};

// One screen a level must fit: the level container's scale and the navigation grid that screen gets,
// worked out the way the battle does it (screen-shape factor, grid rows and origin by device type,
// markings scaled and rounded halves-to-even). Level files hold level-local positions; this class turns
// them into the grid cells the battle will mark, so a layout can be checked cell for cell.
class LevelScreen {
 public:
  LevelScreen(ENUM_Device_Type device, int pixelWidth, int pixelHeight);

  // The screens every level of that device type has to work on: the reference screen of the device
  // and, for phones, the tall 19.5:9 screen whose narrower view is the tightest one.
  static std::vector<LevelScreen> ScreensFor(ENUM_Device_Type device);
  // The level folder of the device type: "phone" or "tablet".
  static const char* FolderName(ENUM_Device_Type device);
  // How the battle's camera frames the device's view: half its height and its centre, world units.
  static float CameraHalfHeight(ENUM_Device_Type device);
  static float CameraCentreY(ENUM_Device_Type device);

  ENUM_Device_Type device() const { return device_; }
  std::string Name() const;  // "1080 x 1920 phone"
  std::string ShapeName() const;  // "16:9", "19.5:9", "4:3"
  float levelScale() const { return levelScale_; }
  float containerScale() const { return containerScale_; }
  int width() const { return width_; }
  int height() const { return height_; }

  GridCell CellOf(float localX, float localY) const;
  // The cells a tower at that cell makes unwalkable (its entrance column included) plus the row just
  // below the entrance, where its units come out and where attackers go in.
  CellRect TowerArea(GridCell cell) const;
  // The cells a boss at that cell makes unwalkable, with its open entrance column, plus the row below.
  CellRect BossArea(GridCell cell) const;
  bool InBossEntrance(GridCell boss, GridCell cell) const;
  // The cells an obstacle at that cell makes unwalkable.
  CellRect ObstacleArea(GridCell cell) const;
  // The tower's open entrance column: the cells of TowerArea left walkable, mouth row included.
  bool InTowerEntrance(GridCell tower, GridCell cell) const;
  bool Inside(const CellRect& rect) const;

  // Where a tower's or an obstacle's position may lie for its whole area to stay on this screen's grid.
  LocalRange TowerRangeX() const;
  LocalRange TowerRangeY() const;
  LocalRange ObstacleRangeX() const;
  LocalRange ObstacleRangeY() const;
  LocalRange BossRangeX() const;
  LocalRange BossRangeY() const;
  // Where a tower's position may lie for its flag to stay below the HUD's top band and its garrison
  // badge above the bottom band (HudLayout).
  LocalRange HudFreeTowerRangeY() const;

 private:
  ENUM_Device_Type device_;
  int pixelWidth_;
  int pixelHeight_;
  float levelScale_;
  float containerScale_;
  int width_;
  int height_;
  float originX_;
  float originY_;
  int towerTop_;
  int towerBottom_;
  int towerLeft_;
  int towerRight_;
  int obstacleRadius_;
  int bossTop_;
  int bossBottom_;
  int bossSide_;

  // The range of positions whose cell c satisfies before <= c < cells - after.
  LocalRange CellRange(float origin, int cells, int before, int after) const;
};
