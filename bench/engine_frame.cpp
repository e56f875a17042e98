#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/render/Canvas.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/BenchMain.h"

// The engine's own cost of a headless frame: objects that each run a timed routine (as every tower's
// production and every unit's walk does) and carry a sprite, stepped at 1/30 s with the null renderer.
// Reports nanoseconds per object per frame; the second argument also has the null renderer work out
// the sprites' drawing order each frame, as the window backend must.
namespace {

class Producer : public Component {
 public:
  float rate = 0.4f;
  int produced = 0;
  Routine Produce() {
    for (;;) {
      co_await WaitForSeconds(rate);
      ++produced;
    }
  }
  void Start() override { StartRoutine(Produce()); }
};

void BM_EngineFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  World world;
  NullRenderer renderer;
  renderer.recordDrawOrder = state.range(1) != 0;
  world.SetRenderer(&renderer);
  const auto sprite = Sprite::Add("bench_unit", Canvas(8, 8));
  for (int i = 0; i < objects; ++i) {
    GameObject& object = world.CreateObject("unit");
    object.transform.SetPosition(Vec2{static_cast<float>(i % 50) * 0.1f, static_cast<float>(i / 50) * 0.1f});
    object.AddComponent<SpriteRenderer>().sprite = sprite;
    // Spread the waits so that a few routines wake in every frame, as in a battle.
    object.AddComponent<Producer>().rate = 0.1f + 0.9f * static_cast<float>(i % 97) / 97.0f;
  }
  world.Step(1.0f / 30.0f);  // Start of every component
  for (auto _ : state) world.Step(1.0f / 30.0f);
  state.counters["per object per frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
