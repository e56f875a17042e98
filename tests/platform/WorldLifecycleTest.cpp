/*
 * Checks when the world calls a component's hooks, by having Probe components write each call to
 * one journal and comparing that journal with an exact list. A test changes the world, steps it a
 * frame at a time and empties the journal with Take, so that a list holds just the calls since the
 * last look. Creation, activation and destruction are covered this way, including what happens at
 * once and what waits for the end of the frame. The last test uses counters instead, to show that
 * overridden updates run however they are declared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

// Writes every hook it receives to a shared journal, as "<object> <hook>".
class Probe : public Component {
 public:
  // Note writes through this pointer unchecked, and Awake can run inside AddComponent, so it must
  // be set before the first Probe is added.
  static inline std::vector<std::string>* journal = nullptr;
  int setAfterInstantiate = 0;
  // -1 means the hook has not run, which keeps it apart from the 0 that Awake normally reads.
  int seenInAwake = -1;
  int seenInStart = -1;

  void Awake() override {
    seenInAwake = setAfterInstantiate;
    Note("Awake");
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    seenInStart = setAfterInstantiate;
    Note("Start");
  }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  // Never finishes by itself, so a running count of zero can only mean that the world dropped it.
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      Note("routine");
    }
  }

 private:
  void Note(const char* hook) { journal->push_back(gameObject().name + " " + hook); }
};

class WorldLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The echo setting is shared by the whole process, so TearDown turns it back on for the tests
    // that follow.
    Log::SetEcho(false);
    Probe::journal = &journal;
    world.RegisterTemplate("Tower", [this](GameObject& root) {
      root.AddComponent<Probe>();
      world.CreateObject("Flag", &root).AddComponent<Probe>();
    });
  }
  void TearDown() override { Log::SetEcho(true); }
  // Hands over the journal and leaves it empty, so no call is checked twice.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  // Declared before the world and so destroyed after it: a hook running during the world's
  // teardown still has a journal to write to.
  std::vector<std::string> journal;
  World world;
};

TEST_F(WorldLifecycleTest, InstantiateWakesTheWholeCopyBeforeReturningAndNamesItAClone) {
  GameObject* tower = world.Instantiate("Tower", nullptr, Vec3{1.0f, 2.0f, 0.0f});
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->name, "Tower(Clone)");
  EXPECT_EQ(tower->GetChild(0)->name, "Flag") << "only the root is renamed";
  EXPECT_EQ(tower->transform.position(), Vec3(1.0f, 2.0f, 0.0f));
  // The root gets both its hooks before the child gets its first.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Tower(Clone) Awake", "Tower(Clone) OnEnable", "Flag Awake",
                                              "Flag OnEnable"}));

  // A field set right after Instantiate is seen by Start, not by Awake.
  Probe* probe = tower->GetComponent<Probe>();
  probe->setAfterInstantiate = 7;
  world.Step(kStep);
  EXPECT_EQ(probe->seenInAwake, 0);
  EXPECT_EQ(probe->seenInStart, 7);
  // A phase runs through all objects before the next begins: both Starts, then both Updates, then
  // both LateUpdates.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Tower(Clone) Start", "Flag Start", "Tower(Clone) Update",
                                              "Flag Update", "Tower(Clone) LateUpdate", "Flag LateUpdate"}));
  world.Step(kStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Tower(Clone) Update", "Flag Update", "Tower(Clone) LateUpdate",
                                              "Flag LateUpdate"}))
      << "Start runs once";

  EXPECT_EQ(world.Instantiate("Nothing"), nullptr);
  EXPECT_TRUE(Log::Contains("No object template named \"Nothing\": register it before use"));
}

TEST_F(WorldLifecycleTest, StartWaitsForTheFirstActiveFrameAndOnEnableFollowsEveryActivation) {
  GameObject& parent = world.CreateObject("Panel");
  GameObject& child = world.CreateObject("Button", &parent);
  child.AddComponent<Probe>();
  parent.SetActive(false);
  // The child was never switched off itself; its parent's deactivation reaches it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Button Awake", "Button OnEnable", "Button OnDisable"}));

  world.Step(kStep);
  EXPECT_TRUE(Take().empty()) << "no Start nor Update while inactive";
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Button OnEnable"}));
  world.Step(kStep);
  // Start was owed since the component was added, and comes in the first frame the object is
  // active, ahead of that frame's Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Button Start", "Button Update", "Button LateUpdate"}));
  child.SetActive(false);
  child.SetActive(true);
  child.SetActive(true);  // already active: nothing
  EXPECT_EQ(Take(), (std::vector<std::string>{"Button OnDisable", "Button OnEnable"}));

  // An object made inactive wakes on its first activation.
  GameObject& hidden = world.CreateObject("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Probe>();
  EXPECT_TRUE(Take().empty());
  hidden.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Hidden Awake", "Hidden OnEnable"}));
}

TEST_F(WorldLifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
  GameObject* tower = world.Instantiate("Tower");
  // These references turn null when their target is gone. The raw tower pointer does not, so it
  // must not be used after the step below.
  Ref<GameObject> towerRef = tower;
  Ref<GameObject> flagRef = tower->GetChild(0);
  Ref<Probe> probeRef = tower->GetComponent<Probe>();
  world.Step(kStep);
  // Drops the calls from creation and the first frame, so the list checked later begins with the
  // destruction.
  Take();

  world.Destroy(tower);
  EXPECT_TRUE(towerRef) << "still there until the frame ends";
  EXPECT_TRUE(tower->isDestroyPending());
  EXPECT_EQ(world.Find("Tower(Clone)"), nullptr) << "but no longer found";
  world.Step(kStep);
  EXPECT_FALSE(towerRef);
  EXPECT_FALSE(flagRef) << "children go with their parent";
  EXPECT_FALSE(probeRef);
  EXPECT_TRUE(towerRef == nullptr);
  EXPECT_EQ(towerRef.get(), nullptr);
  // Marked objects are skipped by the rest of the frame, then torn down children first.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Flag OnDisable", "Flag OnDestroy", "Tower(Clone) OnDisable",
                                              "Tower(Clone) OnDestroy"}));
  world.Destroy(towerRef.get());  // destroying "none" does nothing
  world.Step(kStep);
  EXPECT_TRUE(Take().empty());

  // A destroyed component goes alone; its object stays.
  GameObject& keep = world.CreateObject("Keep");
  Ref<Probe> lone = &keep.AddComponent<Probe>();
  world.Destroy(lone.get());
  // Lookup stops finding the component as soon as it is marked, before the frame that removes it.
  EXPECT_EQ(keep.GetComponent<Probe>(), nullptr);
  world.Step(kStep);
  EXPECT_FALSE(lone);
  EXPECT_NE(world.Find("Keep"), nullptr);
}

TEST_F(WorldLifecycleTest, DeactivatedAndDestroyedInOneFrameGetsNoFurtherCalls) {
  GameObject* tower = world.Instantiate("Tower");
  Probe* probe = tower->GetComponent<Probe>();
  world.Step(kStep);
  // The routine waits for a frame before its first note, and the step below gives it the chance to
  // run before the object goes away.
  probe->StartRoutine(probe->Tick());
  world.Step(kStep);
  Take();

  tower->SetActive(false);
  world.Destroy(tower);
  world.Step(kStep);
  // A second frame, to catch a call that arrives late.
  world.Step(kStep);
  // Only the cleanup calls: disabled at deactivation, destroyed at the end of the frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Tower(Clone) OnDisable", "Flag OnDisable", "Flag OnDestroy",
                                              "Tower(Clone) OnDestroy"}));
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

// The frame skips Update and LateUpdate where a class keeps the empty defaults; every override must
// still be called, whether the class itself, a base between it and Component, or a private
// declaration provides it.
class CountsUpdates : public Component {
 public:
  int updates = 0;
  int lateUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};
class InheritsUpdates : public CountsUpdates {};
class PrivateUpdates : public Component {
 public:
  int updates = 0;
  int lateUpdates = 0;

 private:
  // Access is checked against the type used for the call, so a call through Component still
  // reaches these. Code that names PrivateUpdates::Update from outside the class would not
  // compile.
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};

TEST_F(WorldLifecycleTest, EveryOverriddenUpdateRunsEachFrame) {
  GameObject& o = world.CreateObject("o");
  auto& own = o.AddComponent<CountsUpdates>();
  auto& inherited = o.AddComponent<InheritsUpdates>();
  auto& hidden = o.AddComponent<PrivateUpdates>();
  // A component with only the empty defaults sits among the others, and must not disturb their
  // calls.
  o.AddComponent<Component>();
  for (int i = 0; i < 3; ++i) world.Step(kStep);
  EXPECT_EQ(own.updates, 3);
  EXPECT_EQ(own.lateUpdates, 3);
  EXPECT_EQ(inherited.updates, 3);
  EXPECT_EQ(inherited.lateUpdates, 3);
  EXPECT_EQ(hidden.updates, 3);
  EXPECT_EQ(hidden.lateUpdates, 3);
}

}  // namespace
