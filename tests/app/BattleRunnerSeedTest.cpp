/*
 * Checks that the seed decides how a battle runs, by playing three battles and comparing the
 * states they write as text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/TempFolder.h"
#include "support/FileText.h"
#include "support/LoggedCommand.h"

namespace {

// One headless battle of level 3, both sides played by the computer, in its own data folder.
std::string Battle(const TempFolder& temp, const std::string& name, int seed) {
  // Each run has its own folder, so no profile left by one battle can change the next.
  const auto data = temp.path() / name;
  const auto out = temp.path() / (name + ".json");
  // The option counts from 0, so 2 means level 3.
  const std::string command = "'" TOWERHOLD_EXE "' --headless --level 2 --ai both --seconds 240 --seed " + std::to_string(seed) +
                              " --data-dir '" + data.string() + "' --state-out '" + out.string() + "'";
  const LoggedCommand run = LoggedCommand::Run(command, temp.path() / (name + ".log"));
  EXPECT_TRUE(run.ok()) << command << "\n" << run.tail;
  return FileText(out);
}

TEST(BattleRunnerSeedTest, TheSameSeedReplaysTheWholeBattleAndAnotherSeedPlaysAnotherOne) {
  TempFolder temp;
  const std::string first = Battle(temp, "first", 42);
  const std::string again = Battle(temp, "again", 42);
  const std::string other = Battle(temp, "other", 43);
  // Two empty texts would compare equal, so the first must have content before the comparison
  // means anything.
  ASSERT_FALSE(first.empty());
  const auto state = nlohmann::json::parse(first);
  ASSERT_FALSE(state["sounds"].empty()) << "the battle was played";
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

}  // namespace
