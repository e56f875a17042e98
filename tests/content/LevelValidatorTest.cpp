/*
 * Feeds LevelValidator level texts and checks the LevelFile or the errors that come back.
 * GoodLevel supplies a level that passes, and each row of kBroken spoils it in one way or replaces
 * the text outright; the parameterised BrokenLevel test then expects exactly one error with the
 * right file, field and reason. The tests after it cover what a row cannot show: the values read,
 * flags left out, boss levels, several faults at once, the tablet view and loading from disk. No
 * mutable state is shared, since an edit works on a new GoodLevel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "content/LevelValidator.h"
#include "platform/TempFolder.h"
#include "support/CaseName.h"

using Json = nlohmann::json;
using Device = ENUM_Device_Type;
using Kind = LevelValidator::Kind;

namespace {

// A small good phone level: one tower of each side and one obstacle off to the right.
Json GoodLevel() {
  // The order matters: tests reach towers by index, so 0 must stay the friendly, 1 the neutral and
  // 2 the enemy tower. A change of position or count here can make many rows of kBroken fail,
  // because they expect their own fault to be the only one. The canAttack on the enemy tower is
  // the only flag given; the flag tests need the others absent.
  return Json::parse(R"({
    "tag": "Standard level",
    "towers": [
      {"side": "friendly", "x": 0.0, "y": -4.6, "unitCount": 10, "towerLevel": 0, "shieldLevel": 0, "archerLevel": 0},
      {"side": "neutral", "x": -2.0, "y": 0.0, "unitCount": 5, "towerLevel": 0, "shieldLevel": 0, "archerLevel": 1},
      {"side": "enemy", "x": 0.0, "y": 4.6, "unitCount": 10, "towerLevel": 1, "shieldLevel": 0, "archerLevel": 0,
       "canAttack": false}
    ],
    "obstacles": [{"x": 1.5, "y": 0.0}]
  })");
}

// Obstacles all round the enemy tower of GoodLevel, clear of its footprint on every phone screen.
Json RingAroundEnemy() {
  // The ring is centred on the enemy tower's height: (2.9 + 6.3) / 2 = 4.6. This loop lays the
  // bottom and top rows at x = -1.5, -1.0 and so on to 1.5, seven obstacles each; the next step,
  // 2.0, is past the limit.
  Json ring = Json::array();
  for (float x = -1.5f; x <= 1.61f; x += 0.5f) {
    ring.push_back({{"x", x}, {"y", 2.9}});
    ring.push_back({{"x", x}, {"y", 6.3}});
  }
  // The left and right columns run from y = 2.9 to 5.9, seven obstacles each, which makes 28 in
  // all. The lower left corner is laid by both loops; that adds no error, as the row using the
  // ring still expects just one.
  for (float y = 2.9f; y <= 6.31f; y += 0.5f) {
    ring.push_back({{"x", -1.5}, {"y", y}});
    ring.push_back({{"x", 1.6}, {"y", y}});
  }
  return ring;
}

// One faulty level and the error it must cause. The text is a function, so a row's JSON is built
// when its test runs and not while the table is being set up.
struct BrokenCase {
  const char* name;
  std::function<std::string()> text;  // the whole file
  const char* field;                  // the JSON path the message must name ("" for the whole file)
  const char* reason;                 // a piece of the reason the message must give
  // The default lets rows for regular levels leave this out; the rows that test the tutorial rules
  // set it at their end.
  Kind kind = Kind::Regular;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in failures,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// Wraps an edit as a function that makes a new GoodLevel, applies the edit and returns the JSON
// text. The edit is captured by value because the returned function outlives this call, and the
// new level on each call keeps one row's change out of the next.
std::function<std::string()> Edited(std::function<void(Json&)> edit) {
  return [edit] {
    Json level = GoodLevel();
    edit(level);
    return level.dump();
  };
}

// For text that an edited Json object cannot produce: broken syntax, an empty file, or the same
// key twice, which a Json object would fold into one.
std::function<std::string()> Raw(std::string text) {
  return [text] { return text; };
}

const BrokenCase kBroken[] = {
    {"empty file", Raw(""), "", "empty"},
    {"blank file", Raw(" \n\t"), "", "empty"},
    {"not JSON", Raw("tag: Standard level"), "", "not valid JSON"},
    {"cut short", Raw(R"({"tag": "Standard level", "towers": [)"), "", "not valid JSON"},
    {"root is an array", Raw("[]"), "(root)", "must be a JSON object"},
    {"root is a number", Raw("7"), "(root)", "must be a JSON object"},
    {"key given twice", Raw(R"({"tag": "Standard level", "tag": "Boss level"})"), "tag", "given twice"},
    {"key given twice in a tower", Raw(R"({"towers": [{}, {"x": 1, "x": 2}]})"), "towers[1].x", "given twice"},
    {"unknown root field", Edited([](Json& l) { l["boss"] = Json::array(); }), "boss", "unknown field"},
    // A key's control bytes never reach the terminal as they are.
    {"unknown field with control bytes", Edited([](Json& l) { l["\x1b[2Jboss\x07"] = 1; }), "\\x1b[2Jboss\\x07",
     "unknown field"},
    // Millions of brackets cost nothing: the file is refused at the first level too deep.
    {"nested too deep", Raw(std::string(20000, '[') + std::string(20000, ']')), "", "nested deeper than 32 levels"},
    {"missing tag", Edited([](Json& l) { l.erase("tag"); }), "tag", "missing"},
    {"missing obstacles", Edited([](Json& l) { l.erase("obstacles"); }), "obstacles", "missing"},
    {"unknown tag", Edited([](Json& l) { l["tag"] = "Level"; }), "tag", "must be one of"},
    {"tag of wrong type", Edited([](Json& l) { l["tag"] = 3; }), "tag", "must be one of"},
    {"decoration of an older file", Edited([](Json& l) { l["decoration"] = 0; }), "decoration",
     "no longer part of a level file"},
    {"towers not an array", Edited([](Json& l) { l["towers"] = Json::object(); }), "towers", "must be an array"},
    {"tower not an object", Edited([](Json& l) { l["towers"][1] = 4; }), "towers[1]", "must be a JSON object"},
    {"unknown tower field", Edited([](Json& l) { l["towers"][0]["colour"] = "blue"; }), "towers[0].colour",
     "unknown field"},
    {"missing tower x", Edited([](Json& l) { l["towers"][2].erase("x"); }), "towers[2].x", "missing"},
    {"missing unit count", Edited([](Json& l) { l["towers"][1].erase("unitCount"); }), "towers[1].unitCount",
     "missing"},
    {"unknown side", Edited([](Json& l) { l["towers"][0]["side"] = "blue"; }), "towers[0].side", "must be one of"},
    {"x as text", Edited([](Json& l) { l["towers"][0]["x"] = "0"; }), "towers[0].x", "must be a number"},
    {"x absurdly far", Edited([](Json& l) { l["towers"][0]["x"] = 1e30; }), "towers[0].x", "between"},
    {"negative unit count", Edited([](Json& l) { l["towers"][1]["unitCount"] = -1; }), "towers[1].unitCount",
     "between 0 and 999"},
    {"fractional unit count", Edited([](Json& l) { l["towers"][1]["unitCount"] = 2.5; }), "towers[1].unitCount",
     "whole number"},
    {"huge unit count", Edited([](Json& l) { l["towers"][1]["unitCount"] = 1ULL << 63; }), "towers[1].unitCount",
     "between 0 and 999"},
    {"tower level past the tables", Edited([](Json& l) { l["towers"][0]["towerLevel"] = 3; }), "towers[0].towerLevel",
     "between 0 and 2"},
    {"negative shield level", Edited([](Json& l) { l["towers"][0]["shieldLevel"] = -1; }), "towers[0].shieldLevel",
     "between 0 and 2"},
    {"archer level past the tables", Edited([](Json& l) { l["towers"][2]["archerLevel"] = 3; }),
     "towers[2].archerLevel", "between 0 and 2"},
    {"flag as text", Edited([](Json& l) { l["towers"][0]["isDragable"] = "yes"; }), "towers[0].isDragable",
     "true or false"},
    {"canAttack as number", Edited([](Json& l) { l["towers"][2]["canAttack"] = 1; }), "towers[2].canAttack",
     "true or false"},
    {"obstacle missing y", Edited([](Json& l) { l["obstacles"][0].erase("y"); }), "obstacles[0].y", "missing"},
    {"obstacle not an object", Edited([](Json& l) { l["obstacles"][0] = Json::array({1, 2}); }), "obstacles[0]",
     "must be a JSON object"},
    {"tower off the right edge", Edited([](Json& l) { l["towers"][1]["x"] = 3.9; }), "towers[1].x",
     "leaves the camera view of the 1080 x 1920 phone"},
    {"tower off the top", Edited([](Json& l) { l["towers"][2]["y"] = 6.9; }), "towers[2].y",
     "leaves the camera view of the 1080 x 1920 phone"},
    // Fits the 16:9 phone but not the narrower view of the 19.5:9 one.
    {"tower off the tall phone only", Edited([](Json& l) { l["towers"][1]["x"] = 3.33; }), "towers[1].x",
     "leaves the camera view of the 1080 x 2340 phone"},
    // Inside the view but under the HUD: the flag under the bar, the badge under the bottom controls.
    {"top tower under the balance bar", Edited([](Json& l) { l["towers"][2]["y"] = 5.6; }), "towers[2].y",
     "has its flag under the balance bar at the top of the 1080 x 1920 phone screen (16:9); on every phone screen "
     "a tower's y must lie between -5.35 and 5.47"},
    {"home tower's badge under the controls", Edited([](Json& l) { l["towers"][0]["y"] = -5.5; }), "towers[0].y",
     "has its garrison badge under the Pause, caption and Settings row at the bottom of the 1080 x 1920 phone"},
    {"obstacle off the left edge", Edited([](Json& l) { l["obstacles"][0]["x"] = -3.9; }), "obstacles[0].x",
     "leaves the camera view"},
    {"towers overlapping", Edited([](Json& l) { l["towers"][1]["x"] = 0.8; l["towers"][1]["y"] = -3.4; }),
     "towers[1]", "overlaps towers[0]"},
    {"obstacle on a tower", Edited([](Json& l) { l["obstacles"][0] = {{"x", -1.6}, {"y", 0.3}}; }), "obstacles[0]",
     "overlaps towers[1]"},
    {"obstacle in a tower's entrance", Edited([](Json& l) { l["obstacles"][0] = {{"x", 0.0}, {"y", -5.8}}; }),
     "obstacles[0]", "entrance"},
    {"tower walled in", Edited([](Json& l) { l["obstacles"] = RingAroundEnemy(); }), "towers[2]",
     "cannot be reached from towers[0]"},
    {"no friendly tower", Edited([](Json& l) { l["towers"][0]["side"] = "neutral"; }), "towers", "no friendly tower"},
    {"no enemy tower", Edited([](Json& l) { l["towers"][2]["side"] = "neutral"; }), "towers", "no enemy tower"},
    {"tutorial with two neutrals", Edited([](Json& l) { l["towers"][2]["side"] = "neutral"; }), "towers",
     "exactly one friendly, one neutral and one enemy", Kind::Tutorial},
    {"tutorial as a boss level", Edited([](Json& l) { l["tag"] = "Boss level"; }), "tag", "must be one of",
     Kind::Tutorial},
};

// Adds nothing to the GoogleTest base; it exists to give the suite its name and its parameter
// type.
class BrokenLevel : public testing::TestWithParam<BrokenCase> {};

}  // namespace

// Runs once for each row of kBroken. Parse gets the text directly with a made-up file name, so no
// file is touched and the name can be checked in the error.
TEST_P(BrokenLevel, IsRefusedWithOneMessageNamingFileFieldAndReason) {
  const BrokenCase& c = GetParam();
  const LevelValidator validator(Device::Phone, c.kind);
  const ContentResult<LevelFile> result = validator.Parse(c.text(), "level_broken.json");
  EXPECT_FALSE(result.ok());
  // This must be an ASSERT: it ends the test on an empty list, where front() below would be
  // undefined behaviour.
  ASSERT_EQ(result.errors.size(), 1u) << result.Message();
  const ContentError& error = result.errors.front();
  EXPECT_EQ(error.file, "level_broken.json");
  EXPECT_EQ(error.field, c.field) << error.Text();
  EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.Text();
  // The field part is dropped when the row's field is the empty string, which *c.field detects by
  // its terminating zero. So "towers[1].x" gives "level_broken.json: towers[1].x: ", while a fault
  // of the whole file gives "level_broken.json: ".
  const std::string prefix = std::string("level_broken.json: ") + (*c.field ? std::string(c.field) + ": " : "");
  // With a start position of 0, rfind can only match at the very beginning, so this is a
  // starts-with test.
  EXPECT_EQ(error.Text().rfind(prefix, 0), 0u) << error.Text();
}

// GoogleTest accepts only letters, digits and underscores in a generated test name and needs each
// to be unique within the suite. The row names contain spaces and punctuation, so they go through
// CaseName first.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenLevel, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& test) { return CaseName(test.param.name); });

TEST(LevelValidator, ReadsEveryFieldOfAGoodLevelInFileOrder) {
  const LevelValidator validator(Device::Phone, Kind::Regular);
  const ContentResult<LevelFile> result = validator.Parse(GoodLevel().dump(), "good.json");
  // The value may be dereferenced only after a good result, so a failure has to stop the test
  // here.
  ASSERT_TRUE(result.ok()) << result.Message();
  const LevelFile& level = *result.value;
  EXPECT_EQ(level.file, "good.json");
  EXPECT_EQ(level.tag, "Standard level");
  ASSERT_EQ(level.towers.size(), 3u);
  EXPECT_EQ(level.towers[0].side, LevelFile::Side::Friendly);
  EXPECT_EQ(level.towers[1].side, LevelFile::Side::Neutral);
  EXPECT_EQ(level.towers[2].side, LevelFile::Side::Enemy);
  // The file's numbers are decimals such as -4.6 with no exact binary form, so the comparison
  // allows for float rounding.
  EXPECT_FLOAT_EQ(level.towers[0].y, -4.6f);
  EXPECT_EQ(level.towers[1].unitCount, 5);
  EXPECT_EQ(level.towers[1].archerLevel, 1);
  EXPECT_EQ(level.towers[2].towerLevel, 1);
  ASSERT_EQ(level.obstacles.size(), 1u);
  EXPECT_FLOAT_EQ(level.obstacles[0].x, 1.5f);
}

TEST(LevelValidator, AbsentFlagsKeepTheTemplateValuesAndGivenOnesOverrideThem) {
  Json json = GoodLevel();
  json["towers"][0]["isDragable"] = false;
  json["towers"][0]["isTutorialTower"] = true;
  const ContentResult<LevelFile> result = LevelValidator(Device::Phone, Kind::Regular).Parse(json.dump(), "f.json");
  ASSERT_TRUE(result.ok()) << result.Message();
  TowerPermissions templateValues;
  // The file gives no isSelectable, so this false has to come through unchanged. Neither the file
  // nor this test sets isInteractable, so the true expected for it below is the value a new
  // TowerPermissions starts with.
  templateValues.isSelectable = false;
  const TowerPermissions flags = result.value->towers[0].PermissionsOver(templateValues);
  EXPECT_FALSE(flags.isDragable);
  EXPECT_TRUE(flags.isTutorialTower);
  EXPECT_FALSE(flags.isSelectable);  // from the template
  EXPECT_TRUE(flags.isInteractable);
  EXPECT_FALSE(result.value->towers[2].CanAttackOver(true));  // the file says false
  EXPECT_TRUE(result.value->towers[1].CanAttackOver(true));   // absent: the template's
}

// Turning the enemy tower neutral is refused with "no enemy tower" in a standard level; under the
// boss tag the same change passes. The boss entry also shows that an empty spawners list is
// accepted.
TEST(LevelValidator, ABossLevelNeedsNoEnemyTower) {
  Json json = GoodLevel();
  json["tag"] = "Boss level";
  json["towers"][2]["side"] = "neutral";
  // Moves the tower from (0.0, 4.6) to the right, away from the boss placed at (0.0, 3.4) in the
  // upper middle.
  json["towers"][2]["x"] = 2.4;
  json["towers"][2]["y"] = 1.6;
  json["bosses"] = Json::array({Json::parse(R"({"x": 0.0, "y": 3.4, "health": 20, "StartAttack": "SmashGround",
      "NumberOfLightAttacks": 2, "LightAttackCooldown": 3, "HeavyAttackCooldown": 2, "NumberOfGremlinsToSpawn": 2,
      "spawners": [], "throwSpeed": 1, "bigSize": 1.5, "hitZone": {"x": 0, "y": -1.5, "radius": 1.2},
      "dangerZone": [{"x": -0.8, "y": -0.5}, {"x": 0.8, "y": -0.5}, {"x": 0.0, "y": 0.6}]})")});
  const ContentResult<LevelFile> result = LevelValidator(Device::Phone, Kind::Regular).Parse(json.dump(), "b.json");
  EXPECT_TRUE(result.ok()) << result.Message();
}

// Parsing must go on after a fault, and the errors must come in the order of the file: towers by
// index, then obstacles.
TEST(LevelValidator, ReportsEveryFaultOfAFileAtOnce) {
  Json json = GoodLevel();
  json["towers"][0]["towerLevel"] = 5;
  // The neutral tower takes the bad side on purpose: a friendly and an enemy tower remain, so no
  // missing-side error joins the three expected.
  json["towers"][1]["side"] = "purple";
  json["obstacles"][0]["z"] = 0;
  const ContentResult<LevelFile> result = LevelValidator(Device::Phone, Kind::Regular).Parse(json.dump(), "m.json");
  ASSERT_EQ(result.errors.size(), 3u) << result.Message();
  EXPECT_EQ(result.errors[0].field, "towers[0].towerLevel");
  EXPECT_EQ(result.errors[1].field, "towers[1].side");
  EXPECT_EQ(result.errors[2].field, "obstacles[0].z");
}

TEST(LevelValidator, TheTabletViewIsWiderAndShorterThanThePhoneView) {
  Json json = GoodLevel();
  json["towers"][1]["x"] = -4.0;  // beyond every phone, inside the tablet
  EXPECT_FALSE(LevelValidator(Device::Phone, Kind::Regular).Parse(json.dump(), "t.json").ok());
  EXPECT_TRUE(LevelValidator(Device::Tablet, Kind::Regular).Parse(json.dump(), "t.json").ok());
  // Starts again from the good level, or the tower at x = -4.0 would still be there and add its
  // own error.
  json = GoodLevel();
  json["obstacles"][0]["y"] = 6.5;  // inside the phone, above the tablet's view
  // Passing at 6.5 also shows that the HUD limit of 5.47 binds towers and not obstacles; an
  // obstacle only has to stay in view.
  EXPECT_TRUE(LevelValidator(Device::Phone, Kind::Regular).Parse(json.dump(), "t.json").ok());
  const ContentResult<LevelFile> tablet = LevelValidator(Device::Tablet, Kind::Regular).Parse(json.dump(), "t.json");
  ASSERT_EQ(tablet.errors.size(), 1u) << tablet.Message();
  EXPECT_EQ(tablet.errors[0].field, "obstacles[0].y");
  // The tablet's HUD takes more of its shorter view: a top tower clear of the phone's bar is under the
  // tablet's.
  json = GoodLevel();
  // 5.0 is under the phone limit of 5.47, so the same tower passes there and is refused only by
  // the tablet's lower bar.
  json["towers"][2]["y"] = 5.0;
  EXPECT_TRUE(LevelValidator(Device::Phone, Kind::Regular).Parse(json.dump(), "t.json").ok());
  const ContentResult<LevelFile> underBar = LevelValidator(Device::Tablet, Kind::Regular).Parse(json.dump(), "t.json");
  ASSERT_EQ(underBar.errors.size(), 1u) << underBar.Message();
  EXPECT_NE(underBar.errors[0].reason.find("under the balance bar at the top of the 1536 x 2048 tablet screen (4:3)"),
            std::string::npos)
      << underBar.Message();
}

TEST(LevelValidator, AFileLargerThanAnyLevelIsRefusedUnread) {
  // This device never reaches an end, so a loader that read first and measured later would not
  // return. It must be turned away with the error for a file that cannot be opened.
  for (const char* path : {"/dev/zero"}) {
    const ContentResult<LevelFile> result = LevelValidator(Device::Phone, Kind::Regular).Load(path);
    ASSERT_EQ(result.errors.size(), 1u) << path;
    EXPECT_NE(result.errors[0].reason.find("cannot be opened"), std::string::npos) << result.errors[0].Text();
  }
  const TempFolder temp;
  const std::filesystem::path big = temp.path() / "big_level.json";
  {
    // The inner block closes the stream, which flushes it, before Load looks at the file;
    // otherwise part of the text could still be in the buffer.
    std::ofstream out(big, std::ios::binary);
    // 2u << 20 is 2097152 spaces, twice the limit of 1048576 bytes. The text is well-formed JSON
    // but lacks the tag and obstacles, so reading it would produce different errors from the one
    // expected.
    out << "{\"towers\": [" << std::string(2u << 20, ' ') << "]}";
  }
  const ContentResult<LevelFile> result = LevelValidator(Device::Phone, Kind::Regular).Load(big.string());
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].reason.find("larger than 1048576 bytes"), std::string::npos) << result.errors[0].Text();
}

TEST(LevelValidator, AMissingFileIsAnErrorNotACrash) {
  const ContentResult<LevelFile> result =
      LevelValidator(Device::Phone, Kind::Regular).Load("/nonexistent/towerhold/level_99.json");
  ASSERT_EQ(result.errors.size(), 1u);
  // Load reports the path just as it was given, not only the file name.
  EXPECT_EQ(result.errors[0].file, "/nonexistent/towerhold/level_99.json");
  EXPECT_NE(result.errors[0].reason.find("cannot be opened"), std::string::npos);
}
