#include <benchmark/benchmark.h>

#include <string>

#include "content/BattleArt.h"
#include "support/BenchMain.h"

// Cost of painting every battle sprite once, as the first battle does when it asks for them.
static void BM_BattleArtPaintAll(benchmark::State& state) {
  const auto names = BattleArt::Names();
  std::size_t pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (const std::string& name : names) {
      const Canvas image = BattleArt::PaintImage(name);
      pixels += static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    }
    benchmark::DoNotOptimize(pixels);
  }
  state.counters["sprites"] = static_cast<double>(names.size());
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_BattleArtPaintAll)->Unit(benchmark::kMillisecond);

// The most expensive single kind: one soldier frame.
static void BM_BattleArtSoldierFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BattleArt::PaintImage("soldier_friendly_strike_1"));
}
BENCHMARK(BM_BattleArtSoldierFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
