/*
 * Tests a level's layout on each screen shape of the device type by turning positions into grid
 * cells and comparing cell rectangles. CheckLayout runs the steps in order for one screen at a
 * time: footprints inside the view, towers clear of the HUD, no overlaps, and last a flood fill
 * from the first tower that must reach the other towers, the bosses and their spawn points. The
 * flood indexes its cell arrays without bounds checks, so it relies on the earlier steps having
 * passed. The steps share one LayoutFaults, which drops repeats between screens and whose content
 * also decides whether the flood runs.
 */
#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <sstream>

#include "content/LevelValidator.h"

// Layout checks: the level is placed on each screen of its device type and looked at cell by cell, the
// way the navigation grid will see it.

namespace {

// Fixed notation with two decimals, so 1.5 prints as 1.50. It rounds to nearest, which is why
// Between rounds its ends itself first: 2.499 would otherwise print as 2.50.
std::string Decimal(float value) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(2);
  text << value;
  return text.str();
}

// The positions allowed on every screen of the device: the overlap of each screen's range.
LocalRange Common(const std::vector<LevelScreen>& screens, LocalRange (LevelScreen::*range)() const) {
  // Needs at least one screen, which holds because the callers run inside the loop over the same
  // list. Ranges of 1 to 5 and 2 to 6 give 2 to 5; if the screens share no position, `from` ends
  // up above `to` and is returned that way.
  LocalRange common = (screens.front().*range)();
  for (const LevelScreen& screen : screens) {
    const LocalRange r = (screen.*range)();
    common.from = std::max(common.from, r.from);
    common.to = std::min(common.to, r.to);
  }
  return common;
}

// The upper end is exclusive, so a hundredth that falls exactly on it is stepped down: a range of
// 1.234 to 2.5 reads as between 1.24 and 2.49, because 250 - 0.01 floors to 249.
std::string Between(const LocalRange& range) {
  // Positions just inside the ends, rounded inward, so that the numbers shown are safe to use.
  return "between " + Decimal(std::ceil(range.from * 100.0f) / 100.0f) + " and " +
         Decimal(std::floor(range.to * 100.0f - 0.01f) / 100.0f);
}

}  // namespace

// Records a layout fault once, however many screens show it; `key` tells faults apart (a field and,
// for an overlap, the other party).
class LevelValidator::LayoutFaults {
 public:
  explicit LayoutFaults(JsonReader& reader) : reader_(reader) {}
  // The first message for a key wins, so the text names the first screen that shows the fault and
  // later screens add nothing. An overlap uses a key like "towers[2] towers[0]" while the message
  // is filed under towers[2] alone, so one tower can report several partners.
  void Fail(const std::string& key, const std::string& field, std::string reason) {
    if (keys_.insert(key).second) reader_.Fail(field, std::move(reason));
  }
  // Covers the faults of earlier screens too, since keys are never removed.
  bool Any() const { return !keys_.empty(); }

 private:
  JsonReader& reader_;
  std::set<std::string> keys_;
};

void LevelValidator::CheckLayout(JsonReader& reader, const LevelFile& level) const {
  LayoutFaults faults(reader);
  const std::vector<LevelScreen> screens = LevelScreen::ScreensFor(device_);
  for (const LevelScreen& screen : screens) {
    // The boss check is skipped on a screen where a tower or an obstacle is already outside the
    // view.
    const bool inside = CheckInsideView(faults, level, screen, screens) &&
                        CheckBossesInsideView(faults, level, screen, screens);
    // Must follow CheckInsideView: both file a tower's height under the same key, and the message
    // about leaving the view should be the one kept. It returns nothing, so its faults hold back
    // the flood only through faults.Any().
    CheckClearOfHud(faults, level, screen, screens);
    // Boss overlaps are looked at only when towers and obstacles are clear of each other on this
    // screen.
    const bool clear = CheckOverlaps(faults, level, screen) && CheckBossOverlaps(faults, level, screen);
    // A flood over the grid only means something once the layout itself is sound.
    if (inside && clear && !faults.Any()) CheckReachable(faults, level, screen);
  }
}

// Returns whether every tower and obstacle footprint fits this screen. The result is worked out
// afresh for each screen, even when the fault itself was recorded on an earlier one and is not
// reported again.
bool LevelValidator::CheckInsideView(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen,
                                     const std::vector<LevelScreen>& screens) const {
  const std::string where = "leaves the camera view of the " + screen.Name() + " screen; on every " +
                            LevelScreen::FolderName(device_) + " screen ";
  bool inside = true;
  // The range getters are passed as member pointers so that the hint can be computed over all
  // screens, not just the failing one. An author who follows it does not fix one screen and break
  // the next.
  auto check = [&](const std::string& path, float x, float y, const CellRect& area, const char* what,
                   LocalRange (LevelScreen::*rangeX)() const, LocalRange (LevelScreen::*rangeY)() const) {
    // Cell rectangles include their right and top edges, so on a grid 40 cells wide a right edge
    // of 39 fits and 40 does not.
    const bool xInside = area.left >= 0 && area.right < screen.width();
    const bool yInside = area.bottom >= 0 && area.top < screen.height();
    inside = inside && xInside && yInside;
    if (!xInside) {
      const std::string field = JsonReader::Field(path, "x");
      faults.Fail(field, field,
                  std::string(what) + " at x " + Decimal(x) + " " + where + "x must lie " +
                      Between(Common(screens, rangeX)));
    }
    if (!yInside) {
      const std::string field = JsonReader::Field(path, "y");
      faults.Fail(field, field,
                  std::string(what) + " at y " + Decimal(y) + " " + where + "y must lie " +
                      Between(Common(screens, rangeY)));
    }
  };
  for (std::size_t i = 0; i < level.towers.size(); ++i) {
    const LevelFile::TowerEntry& tower = level.towers[i];
    check(JsonReader::Element("towers", i), tower.x, tower.y, screen.TowerArea(screen.CellOf(tower.x, tower.y)),
          "the tower's footprint (with the entrance below it)", &LevelScreen::TowerRangeX, &LevelScreen::TowerRangeY);
  }
  for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
    const LevelFile::ObstacleEntry& obstacle = level.obstacles[i];
    check(JsonReader::Element("obstacles", i), obstacle.x, obstacle.y,
          screen.ObstacleArea(screen.CellOf(obstacle.x, obstacle.y)), "the obstacle's footprint",
          &LevelScreen::ObstacleRangeX, &LevelScreen::ObstacleRangeY);
  }
  return inside;
}

void LevelValidator::CheckClearOfHud(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen,
                                     const std::vector<LevelScreen>& screens) const {
  // The range is half open, like the test below: with 1.0 to 3.0, a tower at 1.0 passes, while 3.0
  // is under the top band and 0.99 is over the bottom row.
  const LocalRange clear = screen.HudFreeTowerRangeY();
  const std::string onEvery = "; on every " + std::string(LevelScreen::FolderName(device_)) +
                              " screen a tower's y must lie " + Between(Common(screens, &LevelScreen::HudFreeTowerRangeY)) +
                              " to stay clear of the HUD";
  // The tag only picks the wording; the limits are the same for both kinds of level.
  const std::string topBand = level.tag == "Boss level" ? "the boss's health bar" : "the balance bar";
  // A tower already reported off the view (the same field) is not reported again here.
  for (std::size_t i = 0; i < level.towers.size(); ++i) {
    const float y = level.towers[i].y;
    const std::string field = JsonReader::Field(JsonReader::Element("towers", i), "y");
    const std::string tower = "the tower at y " + Decimal(y);
    if (y >= clear.to)
      faults.Fail(field, field,
                  tower + " has its flag under " + topBand + " at the top of the " + screen.Name() + " screen (" +
                      screen.ShapeName() + ")" + onEvery);
    else if (y < clear.from)
      faults.Fail(field, field,
                  tower + " has its garrison badge under the Pause, caption and Settings row at the bottom of the " +
                      screen.Name() + " screen (" + screen.ShapeName() + ")" + onEvery);
  }
}

// Compares cells rather than level coordinates, so a pair that is clear on one screen may overlap
// on another where the positions fall on different cells.
bool LevelValidator::CheckOverlaps(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen) const {
  std::vector<CellRect> towerAreas;
  for (const LevelFile::TowerEntry& tower : level.towers) {
    towerAreas.push_back(screen.TowerArea(screen.CellOf(tower.x, tower.y)));
  }
  bool clear = true;
  for (std::size_t j = 0; j < towerAreas.size(); ++j) {
    // With i below j each pair is met once and no tower is compared with itself. The fault is
    // filed under the later tower and names the earlier one.
    for (std::size_t i = 0; i < j; ++i) {
      if (!towerAreas[i].Intersects(towerAreas[j])) continue;
      clear = false;
      const std::string field = JsonReader::Element("towers", j);
      const std::string other = JsonReader::Element("towers", i);
      faults.Fail(field + " " + other, field,
                  "overlaps " + other + " on the " + screen.Name() +
                      " screen: the ground the two towers block (entrances included) touches; move them apart");
    }
  }
  for (std::size_t k = 0; k < level.obstacles.size(); ++k) {
    const LevelFile::ObstacleEntry& obstacle = level.obstacles[k];
    const CellRect area = screen.ObstacleArea(screen.CellOf(obstacle.x, obstacle.y));
    // Obstacles are compared with towers only; two obstacles may cover the same ground.
    for (std::size_t i = 0; i < towerAreas.size(); ++i) {
      if (!area.Intersects(towerAreas[i])) continue;
      clear = false;
      const std::string field = JsonReader::Element("obstacles", k);
      const std::string other = JsonReader::Element("towers", i);
      faults.Fail(field + " " + other, field,
                  "overlaps " + other + " on the " + screen.Name() +
                      " screen: it covers the tower's footprint or the entrance below it; move it away");
    }
  }
  return clear;
}

// Builds a map of blocked cells from towers, obstacles and bosses, floods the open ground and then
// looks up the cells that must be reached. Call it only for a screen whose footprints passed the
// view checks, as cells are written by index without a bounds check.
void LevelValidator::CheckReachable(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen) const {
  // Without a first tower the flood has no start, so the bosses are not tested for reachability
  // either.
  if (level.towers.empty()) return;
  const int width = screen.width();
  const int height = screen.height();
  std::vector<char> blocked(static_cast<std::size_t>(width * height), 0);
  // Cells are stored row by row: on a grid 40 wide, cell (3, 2) is index 3 + 2 * 40 = 83.
  // `leaveOpen` picks out cells of the rectangle that stay walkable.
  auto mark = [&](const CellRect& rect, auto&& leaveOpen) {
    for (int y = rect.bottom; y <= rect.top; ++y) {
      for (int x = rect.left; x <= rect.right; ++x) {
        if (!leaveOpen(GridCell{x, y})) blocked[static_cast<std::size_t>(x + y * width)] = 1;
      }
    }
  };
  std::vector<GridCell> towerCells;
  for (const LevelFile::TowerEntry& tower : level.towers) {
    const GridCell cell = screen.CellOf(tower.x, tower.y);
    towerCells.push_back(cell);
    CellRect footprint = screen.TowerArea(cell);
    footprint.bottom += 1;  // the row below the entrance is open ground
    // The entrance cells stay open, for otherwise the footprint would seal off its own tower and
    // the lookup after the flood would fail.
    mark(footprint, [&](GridCell c) { return screen.InTowerEntrance(cell, c); });
  }
  for (const LevelFile::ObstacleEntry& obstacle : level.obstacles) {
    mark(screen.ObstacleArea(screen.CellOf(obstacle.x, obstacle.y)), [](GridCell) { return false; });
  }
  // Has to come before the flood, so that bosses act as walls for the towers' paths as well.
  MarkBosses(level, screen, blocked);

  // Flood the open ground from the first tower's cell, stepping to all eight neighbours like units do
  // (a diagonal step is allowed even between two blocked cells).
  std::vector<char> reached(blocked.size(), 0);
  std::deque<GridCell> open{towerCells.front()};
  reached[static_cast<std::size_t>(towerCells.front().x + towerCells.front().y * width)] = 1;
  while (!open.empty()) {
    const GridCell cell = open.front();
    open.pop_front();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const GridCell next{cell.x + dx, cell.y + dy};
        if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= height) continue;
        const std::size_t index = static_cast<std::size_t>(next.x + next.y * width);
        // The centre step (dx and dy both 0) needs no special case, because the current cell is
        // already marked as reached.
        if (blocked[index] || reached[index]) continue;
        // Marked when queued, not when taken out, so a cell enters the queue at most once and the
        // flood ends after at most width * height cells.
        reached[index] = 1;
        open.push_back(next);
      }
    }
  }
  // Starts at 1 because tower 0 is the flood's own start. Reaching the others from it is enough to
  // join them all, since each step can also be taken backwards.
  for (std::size_t i = 1; i < towerCells.size(); ++i) {
    if (reached[static_cast<std::size_t>(towerCells[i].x + towerCells[i].y * width)]) continue;
    const std::string field = JsonReader::Element("towers", i);
    faults.Fail(field, field,
                "cannot be reached from towers[0] on the " + screen.Name() +
                    " screen: obstacles and towers wall it in; leave a gap of at least one cell (0.11 level units)");
  }
  CheckBossesReached(faults, level, screen, reached);
}

// A boss stands on a footprint like a tower's, larger, with its own entrance column below it: the
// player's units walk up that column to strike it. Its gremlins start from their spawn points.
bool LevelValidator::CheckBossesInsideView(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen,
                                           const std::vector<LevelScreen>& screens) const {
  bool inside = true;
  const std::string where = " leaves the camera view of the " + screen.Name() + " screen; on every " +
                            LevelScreen::FolderName(device_) + " screen ";
  for (std::size_t i = 0; i < level.bosses.size(); ++i) {
    const LevelFile::BossEntry& boss = level.bosses[i];
    const std::string path = JsonReader::Element("bosses", i);
    const CellRect area = screen.BossArea(screen.CellOf(boss.x, boss.y));
    // Tests the whole footprint with its entrance, by the same inclusive edges as for towers.
    const bool xInside = area.left >= 0 && area.right < screen.width();
    const bool yInside = area.bottom >= 0 && area.top < screen.height();
    inside = inside && xInside && yInside;
    if (!xInside) {
      const std::string field = JsonReader::Field(path, "x");
      faults.Fail(field, field, "the boss's footprint at x " + Decimal(boss.x) + where + "x must lie " +
                                    Between(Common(screens, &LevelScreen::BossRangeX)));
    }
    if (!yInside) {
      const std::string field = JsonReader::Field(path, "y");
      faults.Fail(field, field, "the boss's footprint at y " + Decimal(boss.y) + where + "y must lie " +
                                    Between(Common(screens, &LevelScreen::BossRangeY)));
    }
    for (std::size_t k = 0; k < boss.spawners.size(); ++k) {
      const GridCell cell = screen.CellOf(boss.spawners[k].x, boss.spawners[k].y);
      // A spawn point has no footprint, so it is tested as a rectangle of one cell.
      // CheckBossesReached depends on this, because it uses the point's cell directly as an array
      // index.
      if (screen.Inside(CellRect{cell.x, cell.y, cell.x, cell.y})) continue;
      inside = false;
      const std::string field = JsonReader::Element(JsonReader::Field(path, "spawners"), k);
      faults.Fail(field, field, "the spawn point" + where + "it must lie on the grid");
    }
  }
  return inside;
}

bool LevelValidator::CheckBossOverlaps(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen) const {
  bool clear = true;
  // Clears the result even when LayoutFaults drops the message as a repeat, so the flood is still
  // skipped on this screen.
  auto overlap = [&](const std::string& field, const std::string& other, const char* what) {
    clear = false;
    faults.Fail(field + " " + other, field, "overlaps " + other + " on the " + screen.Name() + " screen: " + what);
  };
  for (std::size_t j = 0; j < level.bosses.size(); ++j) {
    const std::string field = JsonReader::Element("bosses", j);
    const CellRect area = screen.BossArea(screen.CellOf(level.bosses[j].x, level.bosses[j].y));
    for (std::size_t i = 0; i < level.towers.size(); ++i) {
      const auto& tower = level.towers[i];
      if (area.Intersects(screen.TowerArea(screen.CellOf(tower.x, tower.y))))
        overlap(field, JsonReader::Element("towers", i), "the ground the boss and the tower block touches; move them apart");
    }
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
      const auto& obstacle = level.obstacles[i];
      if (area.Intersects(screen.ObstacleArea(screen.CellOf(obstacle.x, obstacle.y))))
        overlap(field, JsonReader::Element("obstacles", i), "the obstacle covers the boss's footprint or entrance");
    }
    // Earlier bosses only, so that each pair is reported once, under the later boss.
    for (std::size_t i = 0; i < j; ++i) {
      const auto& other = level.bosses[i];
      if (area.Intersects(screen.BossArea(screen.CellOf(other.x, other.y))))
        overlap(field, JsonReader::Element("bosses", i), "the ground the two bosses block touches; move them apart");
    }
  }
  return clear;
}

// `blocked` must have width * height cells of this same screen, stored row by row as in
// CheckReachable. The boss's entrance is left open so that the flood can reach the boss's own
// cell.
void LevelValidator::MarkBosses(const LevelFile& level, const LevelScreen& screen, std::vector<char>& blocked) const {
  for (const LevelFile::BossEntry& boss : level.bosses) {
    const GridCell cell = screen.CellOf(boss.x, boss.y);
    CellRect footprint = screen.BossArea(cell);
    footprint.bottom += 1;  // the row below the entrance is open ground
    for (int y = footprint.bottom; y <= footprint.top; ++y)
      for (int x = footprint.left; x <= footprint.right; ++x)
        if (!screen.InBossEntrance(cell, GridCell{x, y})) blocked[static_cast<std::size_t>(x + y * screen.width())] = 1;
  }
}

void LevelValidator::CheckBossesReached(LayoutFaults& faults, const LevelFile& level, const LevelScreen& screen,
                                        const std::vector<char>& reached) const {
  // Blocked cells are never marked as reached, so one lookup covers both a cell inside a wall and
  // open ground that is closed in.
  auto wasReached = [&](GridCell c) { return reached[static_cast<std::size_t>(c.x + c.y * screen.width())] != 0; };
  for (std::size_t i = 0; i < level.bosses.size(); ++i) {
    const LevelFile::BossEntry& boss = level.bosses[i];
    const std::string path = JsonReader::Element("bosses", i);
    if (!wasReached(screen.CellOf(boss.x, boss.y))) {
      faults.Fail(path, path,
                  "cannot be reached from towers[0] on the " + screen.Name() +
                      " screen: the player's units could never strike it; open the way to the ground below it");
    }
    // Tested apart from the boss, since a spawn point may lie in a closed pocket while the boss
    // itself can be reached.
    for (std::size_t k = 0; k < boss.spawners.size(); ++k) {
      if (wasReached(screen.CellOf(boss.spawners[k].x, boss.spawners[k].y))) continue;
      const std::string field = JsonReader::Element(JsonReader::Field(path, "spawners"), k);
      faults.Fail(field, field,
                  "stands on blocked or walled-in ground on the " + screen.Name() +
                      " screen: its gremlins could not walk to the player's towers");
    }
  }
}
