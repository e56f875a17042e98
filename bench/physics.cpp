/*
 * Measures moving many circle bodies through a field of trigger circles and stepping the physics.
 * Each iteration places every unit from the frame number, then steps the physics alone rather than
 * the whole world.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/BenchMain.h"

// A battle's physics load: walking units (dynamic circles moved by code each frame, as their walk
// routines do) crossing a field of tower trigger areas. Reports the cost per unit per frame.
static void BM_PhysicsStepWalkingUnits(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < 20; ++i) {
    GameObject& tower = world.CreateObject("tower");
    // Five columns by four rows: i = 7 is column 2, row 1, at (0, -2).
    tower.transform.SetPosition(Vec2{-2.5f + 1.25f * static_cast<float>(i % 5), -4.0f + 2.0f * static_cast<float>(i / 5)});
    auto& area = tower.AddComponent<CircleCollider2D>();
    area.radius = 0.3f;
    area.isTrigger = true;
  }
  std::vector<GameObject*> walkers;
  for (int i = 0; i < units; ++i) {
    GameObject& unit = world.CreateObject("unit");
    unit.AddComponent<Rigidbody2D>().freezeRotation = true;
    unit.AddComponent<CircleCollider2D>().radius = 0.05f;
    walkers.push_back(&unit);
  }
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) / 30.0f;
    for (int i = 0; i < units; ++i) {
      // A different phase for each unit spreads them over the field. Positions depend only on
      // time, so a push from a contact does not carry over into the next frame's placing.
      const float phase = static_cast<float>(i) * 0.37f;
      walkers[static_cast<std::size_t>(i)]->transform.SetPosition(
          Vec2{2.6f * std::sin(0.2f * t + phase), 4.8f * std::cos(0.13f * t + phase * 1.7f)});
    }
    world.physics().Step(1.0f / 30.0f);
  }
  // Inverting the rate gives time per unit: 100 units at 50 us a frame show as 500 ns.
  state.counters["per unit per frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * units,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepWalkingUnits)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
