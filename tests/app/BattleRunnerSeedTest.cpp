#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/TempFolder.h"

namespace {

// One headless battle of level 3, both sides played by the computer, in its own data folder.
std::string Battle(const TempFolder& temp, const std::string& name, int seed) {
  const auto data = temp.path() / name;
  const auto out = temp.path() / (name + ".json");
  const std::string command = "'" TOWERHOLD_EXE "' --headless --level 2 --ai both --seconds 240 --seed " + std::to_string(seed) +
                              " --data-dir '" + data.string() + "' --state-out '" + out.string() + "' >/dev/null 2>&1";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BattleRunnerSeedTest, TheSameSeedReplaysTheWholeBattleAndAnotherSeedPlaysAnotherOne) {
  TempFolder temp;
  const std::string first = Battle(temp, "first", 42);
  const std::string again = Battle(temp, "again", 42);
  const std::string other = Battle(temp, "other", 43);
  ASSERT_FALSE(first.empty());
  const auto state = nlohmann::json::parse(first);
  ASSERT_FALSE(state["sounds"].empty()) << "the battle was played";
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

}  // namespace
