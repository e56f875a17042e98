#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>

#include "content/BattleContent.h"
#include "content/BattleScene.h"
#include "content/BattleTemplates.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "persistence/GameResources.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/DataFolder.h"
#include "support/BenchMain.h"

// One headless battle frame at 1/30 s: 12 producing towers (six a side), 300 or 1,000 soldiers walking
// through their home towers' entry areas and brushing past each other, so the frame carries the walks,
// the watchdogs, the animations, the height sorting, the HUD's recount and the physics contacts of a
// busy battle. The second argument also has the null renderer work out the drawing order, as a window
// must. Every heap allocation of the program is counted, so the figures show what a frame allocates.
namespace {
std::atomic<std::uint64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The compiler cannot see that these pair with the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr int kMarchingRows = 2;  // of twelve abreast, a fighting battle's inner towers

// A soldier's beat: up and down through its tower's doorway, long enough for the whole run; `phase`
// nodes into the beat, so that neighbours pass each other instead of marching in step.
std::vector<Vec3> Beat(Vec3 centre, float dx, int phase, int nodes) {
  std::vector<Vec3> path;
  const int half = 16;
  for (int i = 0; i < nodes; ++i) {
    const int k = (i + phase) % (2 * half);
    const int up = k < half ? k : 2 * half - k;
    path.push_back(centre + Vec3{dx, -0.6f + 0.075f * static_cast<float>(up), 0.0f});
  }
  return path;
}

struct Battle {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "towerhold-bench-battle";
  std::unique_ptr<BattleContent> content;
  std::unique_ptr<World> world;
  NullRenderer renderer;
  // One soldier's place in a tower's line: its tower, its place across the line, who fills it now.
  struct Slot {
    const Tower* tower;
    int place;
    Ref<GameObject> soldier;
  };
  std::vector<Slot> slots;
  float spacing;
  int unitsPerTower;
  int frames;
  bool fighting;

  Battle(bool drawOrder, float lineSpacing, int perTower, int frameCount, bool fight = false)
      : spacing(lineSpacing), unitsPerTower(perTower), frames(frameCount), fighting(fight) {
    Log::SetEcho(false);
    std::filesystem::create_directories(data);
    DataFolder::SetPath(data);
    auto loaded = BattleContent::Load();
    if (!loaded.ok()) throw std::runtime_error(loaded.Message());
    content = std::make_unique<BattleContent>(std::move(*loaded.value));
    world = std::make_unique<World>();
    renderer.recordDrawOrder = drawOrder;
    world->SetRenderer(&renderer);
    GameObject& cameraObj = world->CreateObject("Main Camera");
    cameraObj.tag = "MainCamera";
    cameraObj.transform.SetPosition({0.0f, 0.025f, -10.0f});
    cameraObj.AddComponent<Camera>().orthographicSize = 5.025f;
    GameObject& managers = world->CreateObject("Managers");
    auto& loader = managers.AddComponent<XmlLoader>();
    managers.AddComponent<XmlSaver>();
    auto& resources = world->CreateObject("GameResources").AddComponent<GameResources>();
    XmlLoader::SetProfile(std::make_shared<Profile>(XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY)));
    loader.SetFinishedLoading(true);
    while (!resources.setupFinished) world->Step(kStep);

    content->RegisterTemplates(*world);
    world->Build(1, [this] { BattleScene::Build(*world, *content); });
    LevelFile level;
    level.file = "bench";
    level.tag = "Standard level";
    for (const float y : {-5.0f, -2.5f, 2.5f, 5.0f}) {
      for (const float x : {-2.8f, 0.0f, 2.8f}) {
        LevelFile::TowerEntry tower;
        tower.side = y < 0.0f ? LevelFile::Side::Friendly : LevelFile::Side::Enemy;
        tower.x = x;
        tower.y = y;
        tower.unitCount = 10;
        tower.canAttack = false;  // the AI would send more soldiers and change the load
        level.towers.push_back(tower);
      }
    }
    BattleTemplates::RegisterLevel(*world, "Bench level", level, content->tunables);
    world->Step(kStep);
    GameplayManager& gm = *GameplayManager::Instance;
    gm.levelsPhone.at(0) = "Bench level";
    gm.LoadLevel(0);
    while (!(gm.LevelReady && !gm.paused)) world->Step(kStep);

    for (int t = 0; t < 12; ++t) {
      const Tower& tower = *gm.levelInst->GetChild(t)->GetComponent<Tower>();
      for (int k = 0; k < unitsPerTower; ++k) slots.push_back(Slot{&tower, k, nullptr});
    }
    for (Slot& slot : slots) Spawn(slot, false);
    world->Step(kStep);
  }
  ~Battle() {
    world.reset();
    DataFolder::SetPath({});
    std::filesystem::remove_all(data);
    Log::SetEcho(true);
  }
  // Walking: every soldier beats up and down through its tower's doorway. Fighting: the first two rows of
  // the six inner towers march to the middle line instead, where the two sides meet and strike, and
  // everyone else keeps beating. A soldier that comes in later starts at its tower.
  void Spawn(Slot& slot, bool late) {
    const Tower& tower = *slot.tower;
    const int k = slot.place;
    const Vec3 home = tower.transform().position();
    // Side by side across the tower, closer than two soldiers' bodies (0.11), so each brushes its
    // neighbours as they pass; with more than 25 a tower the lines of neighbouring towers overlap.
    std::vector<Vec3> path;
    if (Marching(slot)) {
      // Across the tower, twelve abreast, each row a step further toward the middle, to a little past it
      // (well short of the other side's towers).
      const float dx = spacing * static_cast<float>(k % 12 - 6);
      const float toward = home.y < 0.0f ? 0.075f : -0.075f;
      const int start = late ? 0 : k / 12 * 3;
      const int last = static_cast<int>((std::abs(home.y) + 0.3f) / 0.075f);
      for (int i = start; i <= last; ++i) path.push_back(home + Vec3{dx, toward * static_cast<float>(i), 0.0f});
    } else {
      const float dx = spacing * static_cast<float>(k - unitsPerTower / 2);
      path = Beat(home, dx, (k % 4) * 8, frames / 2 + 64);
    }
    GameplayManager& gm = *GameplayManager::Instance;
    GameObject* o = world->Instantiate(tower.isFriendly ? gm.FriendUnit : gm.EnemyUnit, gm.UnitContainer.get(),
                                       path.front());
    Unit& unit = *o->GetComponent<Unit>();
    unit.homeTower = tower.id;
    unit.StartFollowPath(std::move(path));
    slot.soldier = o;
  }
  // The inner towers (the two rows nearest the middle) are the ones whose front rows march.
  bool Marching(const Slot& slot) const {
    return fighting && slot.place < kMarchingRows * 12 && std::abs(slot.tower->transform().position().y) < 2.5f;
  }
  // Keeps the fight going: a fallen marcher's place is filled at its tower, as a producing tower would.
  // (A walker that wanders into a neighbouring tower joins its garrison, in both kinds of battle.)
  int TopUp() {
    int sent = 0;
    for (Slot& slot : slots) {
      if (!Marching(slot) || (slot.soldier && !slot.soldier->isDestroyPending())) continue;
      Spawn(slot, true);
      ++sent;
    }
    return sent;
  }
  int WalkingUnits() const {
    int n = 0;
    for (GameObject* child : GameplayManager::Instance->UnitContainer->children())
      if (const Unit* u = child->GetComponent<Unit>(); u && u->followingPath && !child->isDestroyPending()) ++n;
    return n;
  }
};

constexpr int kFrames = 3000;

// Arguments: the null renderer sorts for drawing (1) or not (0); the soldiers' spacing across a tower in
// hundredths of a world unit (7: a busy battle; 3: a crowd piled up at the doors, pushing all the time);
// soldiers a tower (25: 300 in all; 84: 1,008).
void BM_BattleFrame(benchmark::State& state) {
  Battle battle(state.range(0) != 0, static_cast<float>(state.range(1)) / 100.0f, static_cast<int>(state.range(2)),
                kFrames);
  const std::uint64_t before = allocations.load();
  for (auto _ : state) battle.world->Step(kStep);
  state.counters["allocations per frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["walking units"] = battle.WalkingUnits();
}

// 1,008 soldiers (84 a tower) or 300 (25), walking and fighting: two rows of each of the six inner towers
// meet the other side's in the middle, strike and fall, and each fallen soldier is replaced at its tower after
// the frame, inside the measured time, as a battle's producing towers do.
void BM_BattleFight(benchmark::State& state) {
  Battle battle(false, 0.07f, static_cast<int>(state.range(0)), kFrames, true);
  const std::uint64_t before = allocations.load();
  std::int64_t fallen = 0;
  for (auto _ : state) {
    battle.world->Step(kStep);
    fallen += battle.TopUp();
  }
  state.counters["allocations per frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["fallen per frame"] = static_cast<double>(fallen) / static_cast<double>(state.iterations());
  state.counters["walking units"] = battle.WalkingUnits();
}

}  // namespace

BENCHMARK(BM_BattleFrame)
    ->ArgNames({"draw order", "spacing", "per tower"})
    ->Args({0, 7, 25})
    ->Args({1, 7, 25})
    ->Args({0, 3, 25})
    ->Args({0, 7, 84})
    ->Args({1, 7, 84})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_BattleFight)->ArgNames({"per tower"})->Arg(25)->Arg(84)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
