#pragma once
#include <benchmark/benchmark.h>

// The library's console reporter with two differences that matter when the figures are kept: colour
// codes only on a terminal (unless --benchmark_color says otherwise), and context lines that say how
// the game code was built. Debian's benchmark library is built without NDEBUG and warns "Library was
// built as DEBUG" about itself; that says nothing of the code measured, so it is left out.
class GameBuildReporter : public benchmark::ConsoleReporter {
 public:
  explicit GameBuildReporter(bool colour);
  bool ReportContext(const Context& context) override;

  // What --benchmark_color asks for; call before benchmark::Initialize, which takes the flag out.
  static bool ColourWanted(int argc, char** argv);
};

// Runs the benchmarks registered in this program, as BENCHMARK_MAIN does, through GameBuildReporter
// (JSON and CSV output keep the library's own reporters).
int RunBenchmarks(int argc, char** argv);
