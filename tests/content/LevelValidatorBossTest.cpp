/*
 * Starts from one small valid boss level and checks what the validator makes of it, whole or
 * broken. Each row of the table edits a fresh copy and states which field and reason the refusal
 * must mention. The same level unedited must parse, with its values arriving in the right members,
 * which also shows that the refusals come from the edits. The last two tests cover a boss nobody
 * can reach and the boss levels that ship with the game.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/LevelCatalog.h"
#include "content/LevelValidator.h"
#include "support/CaseName.h"

using Json = nlohmann::json;
using Device = ENUM_Device_Type;
using Kind = LevelValidator::Kind;

namespace {

// A small good phone boss level: the troll at the top, the player's tower at the bottom, two neutrals
// beside the way up, two spawn points beside the troll.
Json GoodBossLevel() {
  // The edits below address the towers by position: 0 is the player's, 1 the left neutral and 2
  // the right one. A change here must keep the level valid, or the broken cases could be refused
  // for the wrong reason.
  return Json::parse(R"({
    "tag": "Boss level",
    "towers": [
      {"side": "friendly", "x": 0.0, "y": -4.6, "unitCount": 10, "towerLevel": 0, "shieldLevel": 0, "archerLevel": 0},
      {"side": "neutral", "x": -2.4, "y": 0.0, "unitCount": 5, "towerLevel": 0, "shieldLevel": 0, "archerLevel": 0},
      {"side": "neutral", "x": 2.4, "y": 0.0, "unitCount": 5, "towerLevel": 0, "shieldLevel": 0, "archerLevel": 0}
    ],
    "obstacles": [],
    "bosses": [{"x": 0.0, "y": 3.4, "health": 25, "StartAttack": "LaunchStone", "NumberOfLightAttacks": 3,
                "LightAttackCooldown": 4.0, "HeavyAttackCooldown": 3.0, "NumberOfGremlinsToSpawn": 2,
                "spawners": [{"x": -1.8, "y": 2.4}, {"x": 1.8, "y": 2.4}], "throwSpeed": 1.2, "bigSize": 1.8,
                "hitZone": {"x": 0.0, "y": -1.5, "radius": 1.3},
                "dangerZone": [{"x": -0.8, "y": -0.5}, {"x": 0.8, "y": -0.5}, {"x": 0.8, "y": 0.5}, {"x": -0.8, "y": 0.5}]}]
  })");
}

// One way to break the level, and what the refusal must say about it.
struct BossCase {
  const char* name;
  std::function<void(Json&)> edit;
  const char* field;   // the JSON path the message must name
  const char* reason;  // a piece of the reason
};

// GoogleTest finds this by the argument's type and prints the case name on a failure in place of
// the raw bytes of the struct.
void PrintTo(const BossCase& c, std::ostream* out) { *out << c.name; }

// Returns a reference into the level, so an edit through it changes the level itself. The bosses
// list has to be there still.
Json& Boss(Json& level) { return level["bosses"][0]; }

// Each row needs a name of its own, because the names become test names. The fields are JSON paths
// counted from 0, so the second spawn point is bosses[0].spawners[1].
const BossCase kBroken[] = {
    {"boss level without a boss", [](Json& l) { l["bosses"] = Json::array(); }, "bosses", "needs at least one boss"},
    {"boss level without the list", [](Json& l) { l.erase("bosses"); }, "bosses", "needs at least one boss"},
    {"standard level with a boss",
     [](Json& l) {
       // The left neutral tower turns enemy as well, so that the level has an opponent other than
       // the boss.
       l["tag"] = "Standard level";
       l["towers"][1]["side"] = "enemy";
     },
     "bosses", "only a boss level"},
    {"top tower under the boss's health bar", [](Json& l) { l["towers"][2]["y"] = 5.6; }, "towers[2].y",
     "under the boss's health bar"},
    {"health 0", [](Json& l) { Boss(l)["health"] = 0; }, "bosses[0].health", "between 1 and"},
    {"health as text", [](Json& l) { Boss(l)["health"] = "25"; }, "bosses[0].health", "whole number"},
    {"throw speed 0", [](Json& l) { Boss(l)["throwSpeed"] = 0; }, "bosses[0].throwSpeed", "above 0"},
    {"negative throw speed", [](Json& l) { Boss(l)["throwSpeed"] = -1; }, "bosses[0].throwSpeed", "between"},
    {"unknown opening attack", [](Json& l) { Boss(l)["StartAttack"] = "Stomp"; }, "bosses[0].StartAttack", "must be one of"},
    {"negative cooldown", [](Json& l) { Boss(l)["LightAttackCooldown"] = -0.5; }, "bosses[0].LightAttackCooldown",
     "between"},
    {"too many light attacks", [](Json& l) { Boss(l)["NumberOfLightAttacks"] = 99; }, "bosses[0].NumberOfLightAttacks",
     "between"},
    {"boulder that shrinks", [](Json& l) { Boss(l)["bigSize"] = 0.5; }, "bosses[0].bigSize", "between"},
    {"missing hit zone", [](Json& l) { Boss(l).erase("hitZone"); }, "bosses[0].hitZone", "missing"},
    {"hit zone without radius", [](Json& l) { Boss(l)["hitZone"].erase("radius"); }, "bosses[0].hitZone.radius",
     "missing"},
    {"danger zone of two points", [](Json& l) { Boss(l)["dangerZone"] = Json::parse(R"([{"x": 0, "y": 0}, {"x": 1, "y": 0}])"); },
     "bosses[0].dangerZone", "3 to 8 points"},
    {"danger zone on a line",
     [](Json& l) { Boss(l)["dangerZone"] = Json::parse(R"([{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 2, "y": 0}])"); },
     "bosses[0].dangerZone", "no area"},
    {"unknown boss field", [](Json& l) { Boss(l)["speed"] = 2; }, "bosses[0].speed", "unknown field"},
    {"boss off the top", [](Json& l) { Boss(l)["y"] = 6.9; }, "bosses[0].y", "leaves the camera view"},
    {"boss off the side", [](Json& l) { Boss(l)["x"] = -3.6; }, "bosses[0].x", "leaves the camera view"},
    {"boss on a tower", [](Json& l) { Boss(l)["y"] = 0.6; Boss(l)["x"] = -1.6; }, "bosses[0]", "overlaps towers[1]"},
    {"obstacle on the boss", [](Json& l) { l["obstacles"] = Json::parse(R"([{"x": 0.3, "y": 3.4}])"); }, "obstacles",
     ""},
    {"spawn point inside the boss", [](Json& l) { Boss(l)["spawners"][1] = {{"x", 0.4}, {"y", 3.6}}; },
     "bosses[0].spawners[1]", "blocked or walled-in ground"},
    {"spawn point off the grid", [](Json& l) { Boss(l)["spawners"][0] = {{"x", 0.0}, {"y", 9.0}}; },
     "bosses[0].spawners[0]", "must lie on the grid"},
};

// Holds nothing of its own; it only ties the table's row type to the test below.
class BrokenBossLevel : public testing::TestWithParam<BossCase> {};

TEST_P(BrokenBossLevel, IsRefusedNamingFileFieldAndReason) {
  // Built anew for each case, so no edit carries over into the next.
  Json level = GoodBossLevel();
  GetParam().edit(level);
  const ContentResult<LevelFile> result = LevelValidator(Device::Phone, Kind::Regular).Parse(level.dump(), "boss.json");
  // Must stop here on a level that was accepted, as there would be no refusal to read.
  ASSERT_FALSE(result.ok());
  const std::string message = result.Message();
  // The three pieces are looked for separately, so their order and the wording between them may
  // change without breaking the test.
  EXPECT_NE(message.find("boss.json"), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
}

// GoogleTest allows only letters, digits and underscores in the name of a case, while the table's
// names hold spaces and an apostrophe, hence the conversion.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenBossLevel, testing::ValuesIn(kBroken),
                         [](const auto& test) { return CaseName(test.param.name); });

TEST(LevelValidatorBoss, ReadsEveryValueOfTheBoss) {
  const ContentResult<LevelFile> result =
      LevelValidator(Device::Phone, Kind::Regular).Parse(GoodBossLevel().dump(), "boss.json");
  // Both assertions guard what follows: the value exists only after a successful parse, and the
  // first boss only if the list has one.
  ASSERT_TRUE(result.ok()) << result.Message();
  ASSERT_EQ(result.value->bosses.size(), 1u);
  const LevelFile::BossEntry& boss = result.value->bosses[0];
  // The numbers are stored as float, and 3.4 has no exact binary form, so such values are compared
  // approximately.
  EXPECT_FLOAT_EQ(boss.y, 3.4f);
  EXPECT_EQ(boss.health, 25);
  // The attack is written as a name in the file and kept as a number after parsing.
  EXPECT_EQ(boss.StartAttack, 2);  // LaunchStone
  EXPECT_EQ(boss.NumberOfLightAttacks, 3);
  EXPECT_FLOAT_EQ(boss.LightAttackCooldown, 4.0f);
  EXPECT_FLOAT_EQ(boss.HeavyAttackCooldown, 3.0f);
  EXPECT_EQ(boss.NumberOfGremlinsToSpawn, 2);
  ASSERT_EQ(boss.spawners.size(), 2u);
  // The two spawn points differ only in the sign of x, so a positive value here shows that their
  // order was kept.
  EXPECT_FLOAT_EQ(boss.spawners[1].x, 1.8f);
  EXPECT_FLOAT_EQ(boss.throwSpeed, 1.2f);
  EXPECT_FLOAT_EQ(boss.bigSize, 1.8f);
  // The zone is one object in the file, but its radius is kept in a member beside the position.
  EXPECT_FLOAT_EQ(boss.hitZone.y, -1.5f);
  EXPECT_FLOAT_EQ(boss.hitZoneRadius, 1.3f);
  EXPECT_EQ(boss.dangerZone.size(), 4u);
}

TEST(LevelValidatorBoss, ABossWalledInFromThePlayerIsRefused) {
  Json level = GoodBossLevel();
  // A ring of rocks round the troll, moved up so that the ring clears its footprint.
  Boss(level)["y"] = 4.6;
  Json ring = Json::array();
  // Lays the bottom and top sides. x takes the seven values -1.6, -1.1 and so on up to 1.4, which
  // makes 14 rocks. The limit is a little above 1.6 so that rounding in the repeated float sums
  // cannot drop a rock that falls on the end.
  for (float x = -1.6f; x <= 1.61f; x += 0.5f) {
    ring.push_back({{"x", x}, {"y", 2.6}});
    ring.push_back({{"x", x}, {"y", 6.3}});
  }
  // Lays the left and right sides, with y taking eight values from 2.6 to 6.1, for 16 more rocks.
  // The right side stands at 1.65, just beyond the last rock of the bottom and top sides at 1.4,
  // and so closes the corners there.
  for (float y = 2.6f; y <= 6.31f; y += 0.5f) {
    ring.push_back({{"x", -1.6}, {"y", y}});
    ring.push_back({{"x", 1.65}, {"y", y}});
  }
  level["obstacles"] = ring;
  const ContentResult<LevelFile> result = LevelValidator(Device::Phone, Kind::Regular).Parse(level.dump(), "boss.json");
  ASSERT_FALSE(result.ok());
  // The message names both ends of the missing path, the boss and the player's tower. It is
  // searched for within the whole text, so other complaints about the ring do not matter.
  EXPECT_NE(result.Message().find("bosses[0]: cannot be reached from towers[0]"), std::string::npos) << result.Message();
}

TEST(LevelValidatorBoss, EveryShippedBossLevelHoldsATroll) {
  for (const Device device : {Device::Phone, Device::Tablet}) {
    const auto loaded = LevelCatalog().LoadDevice(device);
    // Reports the load error itself, which would otherwise show up only as a missing value in the
    // loop below.
    ASSERT_TRUE(loaded.ok()) << loaded.Message();
    int bossLevels = 0;
    for (const LevelFile& level : loaded.value->regular) {
      // Regular levels of other kinds are passed over and do not add to the count.
      if (level.tag != "Boss level") continue;
      ++bossLevels;
      EXPECT_FALSE(level.bosses.empty()) << level.file;
    }
    // Without a minimum the test would also pass on a folder with no boss level at all, since the
    // loop would then check nothing. The folder name tells which device fell short.
    EXPECT_GE(bossLevels, 3) << LevelScreen::FolderName(device);
  }
}

}  // namespace
