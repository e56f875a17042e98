/*
 * Registers micro-benchmarks, runs them one after another in the browser or another Emscripten
 * host, and prints the average time per iteration. Constructing a Benchmark adds it to a shared
 * list, the chained setters configure it, and RunBenchmarks later walks that list. Each case gets
 * a fresh State, which holds its timing and counters.
 */
#include "support/BenchMain.h"

#include <emscripten.h>

#include <cstdio>

namespace benchmark {
namespace {
// The function-local static is built on first use, so benchmarks constructed during static
// initialisation can register in any order.
std::vector<Benchmark*>& Registered() {
  static std::vector<Benchmark*> all;
  return all;
}
}  // namespace

// Timing starts here, so setup before the loop isn't counted.
State::Iterator State::begin() {
  started_ = emscripten_get_now();
  return {this, iterations_};
}

void State::Stop() { seconds_ = (emscripten_get_now() - started_) / 1000.0; }

Benchmark::Benchmark(const char* name, Function function) : name_(name), function_(function) {
  // Stores a bare pointer, so the object must stay alive at this address until RunAll finishes.
  Registered().push_back(this);
}

Benchmark* Benchmark::ArgNames(std::vector<std::string> names) {
  argNames_ = std::move(names);
  return this;
}

Benchmark* Benchmark::Args(std::vector<std::int64_t> args) {
  cases_.push_back(std::move(args));
  return this;
}

Benchmark* Benchmark::Iterations(std::int64_t iterations) {
  iterations_ = iterations;
  return this;
}

Benchmark* Benchmark::Unit(TimeUnit unit) {
  unit_ = unit;
  return this;
}

void Benchmark::RunAll(const std::string& filter) {
  for (const Benchmark* b : Registered()) {
    // Without Args, one empty argument list makes the benchmark run once.
    const auto cases = b->cases_.empty() ? std::vector<std::vector<std::int64_t>>{{}} : b->cases_;
    for (const auto& args : cases) {
      std::string name = b->name_;
      for (std::size_t i = 0; i < args.size(); ++i)
        name += "/" + (i < b->argNames_.size() ? b->argNames_[i] + ":" : "") + std::to_string(args[i]);
      if (name.find(filter) == std::string::npos) continue;
      State state(args, b->iterations_);
      b->function_(state);
      // For example, 0.5 s over 1000 iterations in microseconds gives 500.
      const double scale = b->unit_ == kMillisecond ? 1e3 : b->unit_ == kMicrosecond ? 1e6 : 1e9;
      const char* unit = b->unit_ == kMillisecond ? "ms" : b->unit_ == kMicrosecond ? "us" : "ns";
      std::string line = name + "  " + std::to_string(state.seconds() * scale / static_cast<double>(state.iterations())) +
                         " " + unit + "  iterations " + std::to_string(state.iterations());
      for (const auto& [counter, value] : state.counters) line += "  " + counter + "=" + std::to_string(value);
      std::puts(line.c_str());
    }
  }
}
}  // namespace benchmark

int RunBenchmarks(int argc, char** argv) {
  std::string filter;
  const std::string flag = "--benchmark_filter=";
  // The last matching flag wins; without one, the empty filter matches every name.
  for (int i = 1; i < argc; ++i)
    if (std::string arg = argv[i]; arg.rfind(flag, 0) == 0) filter = arg.substr(flag.size());
  benchmark::Benchmark::RunAll(filter);
  std::puts("benchmarks done");
  return 0;
}
