#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/TempFolder.h"
#include "support/HeadlessState.h"

namespace {

namespace fs = std::filesystem;

// One shipped battle played to its end with a fixed seed and gesture file, against its final state as it
// was pinned: any change of the game's behaviour in that battle (a tower's production, a unit's walk, a
// sound, a log line, the reward) shows here, field by field.
//
// When a change of behaviour is meant, pin the new state from the source folder and commit it with the
// change (say in the commit what changed and why), as one command line:
//
//   data=$(mktemp -d) && build/towerhold --headless --device phone --level 0 --seed 7 --seconds 60
//       --input tests/app/data/golden-level1.txt --data-dir "$data" --state-out tests/app/data/golden-level1.json
//   rm -rf "$data"
TEST(GoldenState, LevelOneWithSeedSevenAndItsGestureFileEndsAsPinned) {
  const fs::path data = fs::path(TOWERHOLD_SOURCE_DIR) / "tests" / "app" / "data";
  std::ifstream pinnedFile(data / "golden-level1.json");
  const nlohmann::json pinned = nlohmann::json::parse(pinnedFile, nullptr, false);
  ASSERT_TRUE(pinned.is_object()) << "tests/app/data/golden-level1.json is missing or not JSON";

  const TempFolder temp;
  const fs::path out = temp.path() / "state.json";
  const std::string command = "'" TOWERHOLD_EXE "' --headless --device phone --level 0 --seed 7 --seconds 60 --input '" +
                              (data / "golden-level1.txt").string() + "' --data-dir '" + (temp.path() / "data").string() +
                              "' --state-out '" + out.string() + "' 2>'" + (temp.path() / "game.log").string() + "'";
  const HeadlessState run = HeadlessState::Run(command, out);
  ASSERT_EQ(run.status, 0) << command;
  ASSERT_TRUE(run.state.is_object()) << command;

  EXPECT_EQ(run.state["result"], "win") << "the pinned battle is won";
  for (const auto& [field, value] : pinned.items())
    EXPECT_EQ(run.state.value(field, nlohmann::json()), value) << "field \"" << field << "\" plays differently";
  for (const auto& [field, value] : run.state.items())
    EXPECT_TRUE(pinned.contains(field)) << "field \"" << field << "\" is new: pin the state again";
}

}  // namespace
