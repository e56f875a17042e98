/*
 * Runs the registered benchmarks and prints console results under context lines of its own. Flags
 * are looked up in the raw argument list first, then the library parses and removes its own, and
 * any argument left over ends the run with status 1. The reporter replaces only the context step,
 * and the library's console reporter still prints the result rows.
 */
#include "support/BenchMain.h"

#include <unistd.h>

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <string_view>

namespace {

// The value of --NAME=VALUE in argv, or empty.
std::string_view Flag(int argc, char** argv, std::string_view name) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The 3 counts the two dashes and the equals sign, and the strict comparison wants at least
    // one character after them, so "--benchmark_color=" reads as if the flag were absent.
    if (arg.size() > name.size() + 3 && arg.starts_with("--") && arg.substr(2, name.size()) == name &&
        arg[name.size() + 2] == '=')
      return arg.substr(name.size() + 3);
  }
  return {};
}

}  // namespace

GameBuildReporter::GameBuildReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}

bool GameBuildReporter::ReportContext(const Context& context) {
  std::ostream& out = GetErrorStream();
  const benchmark::CPUInfo& cpu = context.cpu_info;
  out << "Run on (" << cpu.num_cpus << " X " << std::fixed << std::setprecision(0) << cpu.cycles_per_second / 1e6
      << " MHz CPU" << (cpu.num_cpus > 1 ? "s" : "") << ")\n";
  for (const auto& cache : cpu.caches)
    out << "  L" << cache.level << " " << cache.type << " " << cache.size / 1024 << " KiB (x"
        << cpu.num_cpus / std::max(cache.num_sharing, 1) << ")\n";
  if (!cpu.load_avg.empty()) {
    out << "Load Average:" << std::setprecision(2);
    for (const double load : cpu.load_avg) out << " " << load;
    out << "\n";
  }
  out << "Game code built as " << TOWERHOLD_BUILD_TYPE << "\n";
  out.unsetf(std::ios::floatfield);
  // The base class prints its rows from these three fields. Its own ReportContext is not called,
  // so they have to be set here.
  name_field_width_ = context.name_field_width;
  printed_header_ = false;
  prev_counters_.clear();
  return true;
}

bool GameBuildReporter::ColourWanted(int argc, char** argv) {
  const std::string_view colour = Flag(argc, argv, "benchmark_color");
  if (colour.empty() || colour == "auto") return isatty(STDOUT_FILENO) != 0;
  return colour == "true" || colour == "yes" || colour == "1";
}

int RunBenchmarks(int argc, char** argv) {
  const bool colour = GameBuildReporter::ColourWanted(argc, argv);
  const std::string_view format = Flag(argc, argv, "benchmark_format");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A reporter passed in would take the place of the one the format flag selects, so other formats
  // run without it.
  if (!format.empty() && format != "console") {
    benchmark::RunSpecifiedBenchmarks();
  } else {
    GameBuildReporter reporter(colour);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  return 0;
}
