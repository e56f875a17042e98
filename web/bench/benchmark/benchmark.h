#pragma once
// The part of Google Benchmark's interface the desktop benchmarks use, for the browser build, which has
// no such library: each registered case runs its fixed number of iterations once, timed by the
// browser's clock, and prints the mean time of one iteration with its counters. RunBenchmarks
// (bench/support/BenchMain.h) runs them; --benchmark_filter=TEXT keeps the cases whose names contain TEXT.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond };

class State {
 public:
  State(std::vector<std::int64_t> args, std::int64_t iterations) : args_(std::move(args)), iterations_(iterations) {}

  std::int64_t range(std::size_t i) const { return args_.at(i); }
  std::int64_t iterations() const { return iterations_; }
  double seconds() const { return seconds_; }

  std::map<std::string, double> counters;

  // `for (auto _ : state)`: the clock runs from begin() to the loop's last test.
  class Iterator {
   public:
    Iterator(State* state, std::int64_t left) : state_(state), left_(left) {}
    struct [[maybe_unused]] Value {};
    Value operator*() const { return {}; }
    void operator++() { --left_; }
    bool operator!=(const Iterator&) {
      if (left_ > 0) return true;
      state_->Stop();
      return false;
    }

   private:
    State* state_;
    std::int64_t left_;
  };
  Iterator begin();
  Iterator end() { return {this, 0}; }

 private:
  void Stop();

  std::vector<std::int64_t> args_;
  std::int64_t iterations_;
  double started_ = 0;
  double seconds_ = 0;
};

// Only declared by the desktop's reporter (bench/support/BenchMain.h); the stand-in prints by itself.
class ConsoleReporter {
 public:
  struct Context {};
  virtual ~ConsoleReporter() = default;
  virtual bool ReportContext(const Context&) { return true; }
};

class Benchmark {
 public:
  using Function = void (*)(State&);
  Benchmark(const char* name, Function function);

  Benchmark* ArgNames(std::vector<std::string> names);
  Benchmark* Args(std::vector<std::int64_t> args);
  Benchmark* Iterations(std::int64_t iterations);
  Benchmark* Unit(TimeUnit unit);

  // Runs the cases whose names contain `filter`, printing a line for each.
  static void RunAll(const std::string& filter);

 private:
  std::string name_;
  Function function_;
  std::vector<std::string> argNames_;
  std::vector<std::vector<std::int64_t>> cases_;
  std::int64_t iterations_ = 1;
  TimeUnit unit_ = kNanosecond;
};

}  // namespace benchmark

#define TOWERHOLD_BENCHMARK_NAME2(line) towerhold_benchmark_##line
#define TOWERHOLD_BENCHMARK_NAME(line) TOWERHOLD_BENCHMARK_NAME2(line)
#define BENCHMARK(function) \
  [[maybe_unused]] static ::benchmark::Benchmark* TOWERHOLD_BENCHMARK_NAME(__LINE__) = \
      (new ::benchmark::Benchmark(#function, function))
