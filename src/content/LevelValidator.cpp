/*
 * Turns the JSON text of a level into a LevelFile, or into the list of reasons why it was refused.
 * Parse and Load differ only in where the text comes from; both end in Check, which reads the
 * fields, then tests the sides, then the layout. The JsonReader collects the faults and is shared
 * by all steps, so its failure state decides whether the next stage runs. A level is handed out
 * only if no stage recorded a fault.
 */
#include "content/LevelValidator.h"

namespace {

// Level-local coordinates far outside any screen; the layout check gives the exact limits. Bounding
// them here keeps the cell arithmetic of that check well inside the integer range.
constexpr double kCoordinateLimit = 1000.0;
// The highest upgrade level of each line: the balancing tables have three entries (levels 0 to 2).
constexpr int kTopUpgradeLevel = 2;
// A garrison label shows three digits.
constexpr int kMaxStartingUnits = 999;

}  // namespace

LevelValidator::LevelValidator(ENUM_Device_Type device, Kind kind) : device_(device), kind_(kind) {}

ContentResult<LevelFile> LevelValidator::Parse(std::string_view text, const std::string& file) const {
  JsonReader reader(file);
  const std::optional<Json> root = reader.Parse(text);
  return Check(reader, root);
}

ContentResult<LevelFile> LevelValidator::Load(const std::filesystem::path& path) const {
  // The path serves as the file name, so a loaded level carries it in its file field.
  JsonReader reader(path.string());
  const std::optional<Json> root = reader.ParseFile(path);
  return Check(reader, root);
}

ContentResult<LevelFile> LevelValidator::Check(JsonReader& reader, const std::optional<Json>& root) const {
  ContentResult<LevelFile> result;
  // Without a parsed root no stage runs, and the result holds just the reader's errors.
  if (root) {
    LevelFile level;
    level.file = reader.File();
    ReadRoot(reader, *root, level);
    // Side and layout checks only make sense on a level whose every entry was read.
    if (!reader.Failed()) CheckSides(reader, level);
    // Runs only once the sides are right, so a file with a side fault does not report layout
    // faults in the same pass.
    if (!reader.Failed()) CheckLayout(reader, level);
    // The level is moved out after the last check. Partly read levels, with defaults in place of
    // bad fields, are dropped here.
    if (!reader.Failed()) result.value = std::move(level);
  }
  result.errors = reader.Errors();
  return result;
}

// Goes on after a bad field, so that one pass can report faults in the tag, towers, obstacles and
// bosses together. A root that fails the object check ends the reading at once, as its fields
// cannot be relied on.
void LevelValidator::ReadRoot(JsonReader& reader, const Json& root, LevelFile& level) const {
  // "decoration" is taken here only to be refused with its own reason: older files carry it.
  if (!reader.ExpectObject(root, "", {"tag", "towers", "obstacles"}, {"bosses", "decoration"})) return;
  const std::initializer_list<std::string_view> regularTags = {"Standard level", "Boss level"};
  const std::initializer_list<std::string_view> tutorialTags = {"Standard level"};
  // A tutorial may not be tagged "Boss level". A refused tag leaves level.tag empty, but the
  // recorded fault keeps CheckSides, which compares it, from running.
  if (auto tag = reader.Choice(root, "", "tag", kind_ == Kind::Tutorial ? tutorialTags : regularTags)) {
    level.tag = *tag;
  }
  if (root.contains("decoration"))
    reader.Fail("decoration", "is no longer part of a level file: the battle's scenery follows the level's number; remove the field");
  if (root.contains("towers") && reader.ExpectArray(root["towers"], "towers")) {
    const Json& towers = root["towers"];
    for (std::size_t i = 0; i < towers.size(); ++i) {
      // The element's index goes into the path, so a message points at the exact entry in the
      // array.
      ReadTower(reader, towers[i], JsonReader::Element("towers", i), level);
    }
  }
  if (root.contains("obstacles") && reader.ExpectArray(root["obstacles"], "obstacles")) {
    const Json& obstacles = root["obstacles"];
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
      ReadObstacle(reader, obstacles[i], JsonReader::Element("obstacles", i), level);
    }
  }
  if (root.contains("bosses") && reader.ExpectArray(root["bosses"], "bosses")) {
    const Json& bosses = root["bosses"];
    for (std::size_t i = 0; i < bosses.size(); ++i) ReadBoss(reader, bosses[i], JsonReader::Element("bosses", i), level);
  }
}

void LevelValidator::ReadTower(JsonReader& reader, const Json& value, const std::string& path,
                               LevelFile& level) const {
  LevelFile::TowerEntry tower;
  if (!reader.ExpectObject(value, path, {"side", "x", "y", "unitCount", "towerLevel", "shieldLevel", "archerLevel"},
                           {"canAttack", "isInteractable", "isSelectable", "isDragable", "isUpgradeable",
                            "isHoldable", "isTutorialTower"})) {
    // Even an unreadable entry is added, with default values, so that a tower's index in the level
    // stays equal to its index in the file.
    level.towers.push_back(tower);
    return;
  }
  if (auto side = reader.Choice(value, path, "side", {"friendly", "enemy", "neutral"})) {
    // Neutral is what remains after the other two names. A name added to the accepted list without
    // a branch here would silently become a neutral tower.
    tower.side = *side == "friendly" ? LevelFile::Side::Friendly
                 : *side == "enemy"  ? LevelFile::Side::Enemy
                                     : LevelFile::Side::Neutral;
  }
  // Each field is read on its own: a bad one keeps the entry's default and the fields after it are
  // still checked. The bound is applied to the double before it is narrowed to float.
  if (auto x = reader.Number(value, path, "x", -kCoordinateLimit, kCoordinateLimit)) tower.x = static_cast<float>(*x);
  if (auto y = reader.Number(value, path, "y", -kCoordinateLimit, kCoordinateLimit)) tower.y = static_cast<float>(*y);
  if (auto count = reader.Integer(value, path, "unitCount", 0, kMaxStartingUnits)) tower.unitCount = *count;
  if (auto step = reader.Integer(value, path, "towerLevel", 0, kTopUpgradeLevel)) tower.towerLevel = *step;
  if (auto step = reader.Integer(value, path, "shieldLevel", 0, kTopUpgradeLevel)) tower.shieldLevel = *step;
  if (auto step = reader.Integer(value, path, "archerLevel", 0, kTopUpgradeLevel)) tower.archerLevel = *step;
  // Assigned as optionals rather than plain bools, so an absent flag stays distinct from false and
  // can later take the template's value in PermissionsOver.
  tower.canAttack = reader.Bool(value, path, "canAttack");
  tower.isInteractable = reader.Bool(value, path, "isInteractable");
  tower.isSelectable = reader.Bool(value, path, "isSelectable");
  tower.isDragable = reader.Bool(value, path, "isDragable");
  tower.isUpgradeable = reader.Bool(value, path, "isUpgradeable");
  tower.isHoldable = reader.Bool(value, path, "isHoldable");
  tower.isTutorialTower = reader.Bool(value, path, "isTutorialTower");
  level.towers.push_back(tower);
}

void LevelValidator::ReadObstacle(JsonReader& reader, const Json& value, const std::string& path,
                                  LevelFile& level) const {
  LevelFile::ObstacleEntry obstacle;
  if (reader.ExpectObject(value, path, {"x", "y"})) {
    if (auto x = reader.Number(value, path, "x", -kCoordinateLimit, kCoordinateLimit)) {
      obstacle.x = static_cast<float>(*x);
    }
    if (auto y = reader.Number(value, path, "y", -kCoordinateLimit, kCoordinateLimit)) {
      obstacle.y = static_cast<float>(*y);
    }
  }
  // Added whether or not it was read properly, for the same index match as with towers.
  level.obstacles.push_back(obstacle);
}

// Tests the mix of towers and bosses against the level kind and tag. The rules for regular levels
// are independent of each other, so several may fail at once: a standard level with one enemy
// tower, no friendly one and a boss gets two faults.
void LevelValidator::CheckSides(JsonReader& reader, const LevelFile& level) const {
  using Side = LevelFile::Side;
  const int friendly = level.CountSide(Side::Friendly);
  const int enemy = level.CountSide(Side::Enemy);
  const int neutral = level.CountSide(Side::Neutral);
  if (kind_ == Kind::Tutorial) {
    // Exactly one of each, so a second neutral tower is refused just as a missing one is.
    if (friendly != 1 || enemy != 1 || neutral != 1) {
      reader.Fail("towers", "a tutorial level needs exactly one friendly, one neutral and one enemy tower, found " +
                                std::to_string(friendly) + ", " + std::to_string(neutral) + " and " +
                                std::to_string(enemy));
    }
    // Tutorials stop here whether they passed or not; the rules below are meant for regular
    // levels.
    return;
  }
  if (friendly == 0) reader.Fail("towers", "no friendly tower: the player would have lost before the battle starts");
  if (level.tag == "Boss level" && level.bosses.empty()) {
    reader.Fail("bosses", "a boss level needs at least one boss: its battle is won only by bringing the bosses down");
  }
  // The reverse of the test above: together they tie the tag and the boss list, so neither can
  // appear without the other on a regular level.
  if (level.tag != "Boss level" && !level.bosses.empty()) {
    reader.Fail("bosses", "only a boss level may hold bosses; tag the level \"Boss level\" or remove them");
  }
  // A boss level may go without enemy towers, because there the bosses are what has to be beaten.
  if (enemy == 0 && level.tag == "Standard level") {
    reader.Fail("towers", "no enemy tower on a standard level: the battle would be won before it starts");
  }
}
