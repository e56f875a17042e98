/*
 * Checks that Tunables::Parse refuses a faulty file with a precise error and reads a good one
 * correctly. The base is the shipped tunables file, read anew for each test that edits it: a row
 * of kBroken changes one thing in it, and BrokenTunables turns the result back into text, parses
 * it and expects exactly one error. Two single tests cover text that is wrong as a whole and
 * values that must arrive in the right fields.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "content/Tunables.h"
#include "support/CaseName.h"

using Json = nlohmann::json;

namespace {

// If the file is absent or malformed, Json::parse throws, and the test calling this fails at that
// point rather than going on with an empty object.
Json ShippedTunables() {
  std::ifstream in(Tunables::DefaultPath());
  return Json::parse(in);
}

// One change to the shipped tunables and the error it must cause. The unnamed namespace keeps this
// type apart from the BrokenCase of the level validator test when both are linked into one
// program.
struct BrokenCase {
  const char* name;
  std::function<void(Json&)> edit;
  const char* field;
  const char* reason;
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// A row relies on the shipped values it leaves alone. An archer2Range of 1.0 is wrong only while
// archer1Range is larger, and music at -20.0 only while some effect role is no louder than that,
// so retuning the shipped file can make such a row fail. Limits are tested at their edge where it
// matters: a tw1Cost of 21 is just past 20, and a moveTime of exactly 0.5 is already refused.
const BrokenCase kBroken[] = {
    {"section missing", [](Json& t) { t.erase("arrow"); }, "arrow", "missing"},
    {"unknown section", [](Json& t) { t["boss"] = Json::object(); }, "boss", "unknown field"},
    {"section of wrong type", [](Json& t) { t["unit"] = 0.08; }, "unit", "must be a JSON object"},
    {"unknown field", [](Json& t) { t["battle"]["tw3Cost"] = 30; }, "battle.tw3Cost", "unknown field"},
    {"price missing", [](Json& t) { t["battle"].erase("arc2Cost"); }, "battle.arc2Cost", "missing"},
    {"price as text", [](Json& t) { t["battle"]["tw1Cost"] = "10"; }, "battle.tw1Cost", "whole number"},
    {"price of nothing", [](Json& t) { t["battle"]["sh1Cost"] = 0; }, "battle.sh1Cost", "between 1 and"},
    {"price a level-0 tower never holds", [](Json& t) { t["battle"]["tw1Cost"] = 21; }, "battle.tw1Cost",
     "between 1 and 20"},
    {"step as slow as the watchdog", [](Json& t) { t["unit"]["moveTime"] = 0.5; }, "unit.moveTime", "below 0.5"},
    {"step slower than the watchdog", [](Json& t) { t["unit"]["moveTime"] = 0.7; }, "unit.moveTime", "between"},
    {"negative unit scale", [](Json& t) { t["unit"]["unitScale"] = -0.7; }, "unit.unitScale", "between"},
    {"kinematic units never fight", [](Json& t) { t["unit"]["body"]["type"] = "kinematic"; }, "unit.body.type",
     "must be one of \"dynamic\""},
    {"flag as number", [](Json& t) { t["tower"]["permissions"]["isDragable"] = 1; }, "tower.permissions.isDragable",
     "true or false"},
    {"template on both sides", [](Json& t) { t["tower"]["templates"]["enemy"]["isFriendly"] = true; },
     "tower.templates.enemy", "friendly and enemy at once"},
    {"canAttack on the friendly template", [](Json& t) { t["tower"]["templates"]["friendly"]["canAttack"] = true; },
     "tower.templates.friendly.canAttack", "unknown field"},
    {"entry trigger reaching passers-by", [](Json& t) { t["tower"]["entryRadius"] = 0.9; }, "tower.entryRadius",
     "between"},
    {"no easing frames", [](Json& t) { t["tower"]["StepsForFillUpdate"] = 0; }, "tower.StepsForFillUpdate",
     "between 1 and"},
    {"level-2 range below level 1", [](Json& t) { t["archer"]["archer2Range"] = 1.0; }, "archer.archer2Range",
     "not be smaller than archer1Range"},
    {"unknown layer", [](Json& t) { t["archer"]["lineOfSightLayers"][1] = "Trees"; }, "archer.lineOfSightLayers[1]",
     "layer names"},
    {"obstacles not seen", [](Json& t) { t["archer"]["lineOfSightLayers"] = {"Unit"}; }, "archer.lineOfSightLayers",
     "must contain \"Obstacle\""},
    {"arrow without flight time", [](Json& t) { t["arrow"]["moveTime"] = 0; }, "arrow.moveTime", "between"},
    {"negative tap distance", [](Json& t) { t["pointer"]["unmovedDistance"] = -1; }, "pointer.unmovedDistance",
     "between 0 and"},
    {"a role without loudness", [](Json& t) { t["sound"]["loudness"].erase("fanfare"); }, "sound.loudness.fanfare",
     "missing"},
    {"effects louder than a tone can be", [](Json& t) { t["sound"]["loudness"]["event"] = -3.0; },
     "sound.loudness.event", "between"},
    {"music over the feedback", [](Json& t) { t["sound"]["loudness"]["music"] = -20.0; }, "sound.loudness.music",
     "below every effect role"},
    {"a giant that never stomps", [](Json& t) { t["map"]["stompsPerRound"] = 0; }, "map.stompsPerRound", "between 1 and"},
    {"stomp pauses the wrong way round", [](Json& t) { t["map"]["stompIntervalUpperBound"] = 1.0; },
     "map.stompIntervalUpperBound", "not be below"},
    {"a trade for free", [](Json& t) { t["shop"]["crystalsPerTrade"] = 0; }, "shop.crystalsPerTrade", "between 1 and"},
    {"a trade that pays nothing", [](Json& t) { t["shop"]["coinsPerTrade"] = 0; }, "shop.coinsPerTrade", "between 1 and"},
};

class BrokenTunables : public testing::TestWithParam<BrokenCase> {};

}  // namespace

TEST_P(BrokenTunables, AreRefusedWithOneMessageNamingFileFieldAndReason) {
  const BrokenCase& c = GetParam();
  Json tunables = ShippedTunables();
  // The edit changes the local copy in place; the file on disk is never written.
  c.edit(tunables);
  const ContentResult<Tunables> result = Tunables::Parse(tunables.dump(), "tunables.json");
  EXPECT_FALSE(result.ok());
  // Stops the test when the list is empty, since errors[0] is read next.
  ASSERT_EQ(result.errors.size(), 1u) << result.Message();
  EXPECT_EQ(result.errors[0].file, "tunables.json");
  EXPECT_EQ(result.errors[0].field, c.field) << result.Message();
  EXPECT_NE(result.errors[0].reason.find(c.reason), std::string::npos) << result.Message();
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenTunables, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& test) { return CaseName(test.param.name); });

TEST(Tunables, TheWholeFileCanBeWrong) {
  // Nothing at all, a cut-off object, and two texts that are valid JSON but not an object. Only
  // the file name at the start of the message is checked, as the rest differs by kind of fault.
  for (const char* text : {"", "{", "[1, 2]", "null"}) {
    const ContentResult<Tunables> result = Tunables::Parse(text, "tunables.json");
    EXPECT_FALSE(result.ok()) << text;
    ASSERT_EQ(result.errors.size(), 1u) << text << "\n" << result.Message();
    EXPECT_EQ(result.errors[0].Text().rfind("tunables.json: ", 0), 0u) << result.Message();
  }
}

TEST(Tunables, ReadsWhatTheFileSays) {
  Json json = ShippedTunables();
  json["battle"]["tw2Cost"] = 27;
  // 0.125 is below the 0.5 limit and, like -12.5 further down, exact in binary, so no rounding
  // enters the comparison.
  json["unit"]["moveTime"] = 0.125;
  json["tower"]["permissions"]["isHoldable"] = false;
  json["tower"]["templates"]["enemy"]["canAttack"] = false;
  // A braced list with one string becomes a JSON array of one element, which is the form this
  // field needs.
  json["archer"]["lineOfSightLayers"] = {"Obstacle"};
  json["sound"]["loudness"]["fanfare"] = -12.5;
  const ContentResult<Tunables> result = Tunables::Parse(json.dump(), "tunables.json");
  ASSERT_TRUE(result.ok()) << result.Message();
  // The result is not laid out just like the file: battle.tw2Cost lands in battle.costs, the enemy
  // template's canAttack in tower.enemyCanAttack, and sound.loudness.fanfare directly in sound.
  EXPECT_EQ(result.value->battle.costs.tw2Cost, 27);
  EXPECT_FLOAT_EQ(result.value->unit.moveTime, 0.125f);
  EXPECT_FALSE(result.value->tower.permissions.isHoldable);
  EXPECT_FALSE(result.value->tower.enemyCanAttack);
  EXPECT_EQ(result.value->archer.lineOfSightLayers, std::vector<std::string>{"Obstacle"});
  EXPECT_FLOAT_EQ(result.value->sound.fanfare, -12.5f);
}
