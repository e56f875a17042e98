#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PhoneLevel.h"
#include "navigation/Grid.h"
#include "support/BenchMain.h"

// The navigation part of a level's set-up, as the battle does it behind the loading screen: the grid
// of the phone view, then every path from each tower's unit exit (its position + (0, -0.4)) to every
// tower, so that no soldier waits for a search in battle. Levels: 11 and 12 as shipped (nine towers, 81
// searches) and twelve towers in four rows of three across the whole map (144 searches).
namespace {

const Vec3 kUnitExit(0.0f, -0.4f);

PhoneLevel TwelveTowers() {
  PhoneLevel level = PhoneLevel::Load("level_11.json");
  level.layout.friendlyTowers.clear();
  level.layout.neutralTowers.clear();
  level.layout.enemyTowers.clear();
  level.layout.walls.clear();
  level.towers.clear();
  for (const float y : {-5.0f, -2.5f, 2.5f, 5.0f})
    for (const float x : {-2.8f, 0.0f, 2.8f})
      level.AddTower(y < 0.0f ? "friendly" : "enemy", Vec3(x, y) * PhoneLevel::kContainerScale);
  return level;
}

void BM_LevelPaths(benchmark::State& state, const PhoneLevel& level) {
  std::vector<Vec3> doors;
  for (const Vec3& tower : level.towers) doors.push_back(tower + kUnitExit);
  for (auto _ : state) {
    Grid grid(level.layout);
    grid.PrecomputePaths(doors, level.towers);
    benchmark::DoNotOptimize(grid.nodes.data());
  }
  state.counters["searches"] = static_cast<double>(doors.size() * level.towers.size());
}

}  // namespace

BENCHMARK_CAPTURE(BM_LevelPaths, level_11, PhoneLevel::Load("level_11.json"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPaths, level_12, PhoneLevel::Load("level_12.json"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPaths, twelve_towers, TwelveTowers())->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
