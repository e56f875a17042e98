/*
 * Runs the game binary headless as a separate process and judges a boss battle by the JSON state
 * it writes on exit. Battle() writes the gesture file, runs one battle and hands back the raw
 * state text, so that two runs can be compared before either is parsed. The regular level needs no
 * gestures and builds its own shorter command.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/TempFolder.h"
#include "support/FileText.h"
#include "support/LoggedCommand.h"

namespace {

using nlohmann::json;

// The first boss level (level 13) played headless by the game binary, the player's tower streaming
// everything at the troll at (0, 2.17).
struct BossBattleRunnerTest : ::testing::Test {
  // Gestures, log, state and data folder all take their path from `name`, so two battles in one
  // test need different names to stay independent.
  std::string Battle(const std::string& name, int seed, double seconds) {
    const auto gestures = temp.path() / (name + ".txt");
    // The unnamed stream closes at the end of this statement, so the gestures are on disk before
    // the game starts.
    std::ofstream(gestures) << "0.5 press tower 0\n0.6 move 0 -2.5\n0.7 move 0 2.17\n0.8 release 0 2.17\n";
    const auto out = temp.path() / (name + ".json");
    // --level counts from 0: 12 is level 13.
    const std::string command = "'" TOWERHOLD_EXE "' --headless --level 12 --seconds " + std::to_string(seconds) +
                                " --seed " + std::to_string(seed) + " --input '" + gestures.string() + "' --data-dir '" +
                                (temp.path() / name).string() + "' --state-out '" + out.string() + "'";
    const LoggedCommand run = LoggedCommand::Run(command, temp.path() / (name + ".log"));
    EXPECT_TRUE(run.ok()) << command << "\n" << run.tail;
    return FileText(out);
  }
  TempFolder temp;
};

TEST_F(BossBattleRunnerTest, TheStateShowsTheTrollAndItsBoulderAndTheSameSeedReplaysIt) {
  // Seven seconds in: the opening boulder is in the air toward its danger zone, the stream on its way.
  const std::string first = Battle("first", 7, 7.3);
  const std::string again = Battle("again", 7, 7.3);
  // Checked first, because two runs that both left no state would compare equal.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, again);
  const json state = json::parse(first);
  ASSERT_EQ(state["bosses"].size(), 1u);
  const json& boss = state["bosses"][0];
  EXPECT_EQ(boss["id"], 5) << "after the level's five towers";
  EXPECT_EQ(boss["startHealth"], 40);
  EXPECT_EQ(boss["health"], 40);
  EXPECT_FALSE(boss["dead"].get<bool>());
  EXPECT_EQ(state["troll"]["phase"], "throwing");
  ASSERT_TRUE(state["troll"]["target"].is_number());
  ASSERT_TRUE(state["troll"].contains("boulder"));
  ASSERT_TRUE(state["troll"].contains("dangerZone"));
  EXPECT_EQ(state["gremlins"], 0);
}

TEST_F(BossBattleRunnerTest, RegularLevelsHaveNoBossState) {
  const auto out = temp.path() / "regular.json";
  const std::string command = "'" TOWERHOLD_EXE "' --headless --level 0 --seconds 1 --seed 1 --data-dir '" +
                              (temp.path() / "regular").string() + "' --state-out '" + out.string() + "'";
  // Stops here on a failed run, since parsing an absent state file would throw.
  ASSERT_TRUE(LoggedCommand::Run(command, temp.path() / "regular.log").ok());
  std::ifstream in(out);
  const json state = json::parse(in);
  EXPECT_FALSE(state.contains("bosses"));
  EXPECT_FALSE(state.contains("troll"));
}

}  // namespace
