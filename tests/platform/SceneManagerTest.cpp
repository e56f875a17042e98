/*
 * Checks loading and unloading of scenes by name, at once or over several frames, and which
 * objects survive each change. The fixture registers two builders that create objects in the
 * test's World when their scene is loaded. Loader waits on the operations inside routines, while
 * the tests step the World and look objects up by name. SceneManager is used through static calls,
 * but its registrations and loaded scenes start empty with a new World.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

// Remembers what it saw when it woke: scene wiring done by the builder must be visible in Awake.
class Manager : public Component {
 public:
  // The builder sets this after AddComponent has returned, so Awake can find it filled only if
  // waking is put off until the builder is done.
  GameObject* wired = nullptr;
  bool sawWiringInAwake = false;
  // Shared by the Managers, so it gives their order of waking across objects. SetUp clears it, or
  // names from an earlier test would remain.
  static inline std::vector<std::string> awoken;
  void Awake() override {
    sawWiringInAwake = wired != nullptr;
    awoken.push_back(gameObject().name);
  }
};

class Loader : public Component {
 public:
  std::vector<float> progressSeen;
  bool finished = false;
  // The name is taken by value because the routine goes on after the call: a reference to the
  // caller's temporary string would dangle after the first wait.
  Routine LoadAndWatch(std::string name) {
    AsyncOperation op = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
    // Polls instead of awaiting the operation, so the steps on the way are recorded; 1.0 ends the
    // loop and is not stored.
    while (op.progress() < 1.0f) {
      progressSeen.push_back(op.progress());
      co_await WaitForEndOfFrame();
    }
    finished = true;
  }
  Routine WaitForUnload(std::string name) {
    co_await SceneManager::UnloadSceneAsync(name);
    finished = true;
  }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Manager::awoken.clear();
    // Registering has to come after the World is built, since a new World starts without
    // registrations. As a member, world already exists when SetUp runs.
    SceneManager::RegisterScene("MainMenu", [this] {
      GameObject& gm = world.CreateObject("GameManager");
      gm.dontDestroyOnLoad = true;
      world.CreateObject("MenuContainer");
    }, 1);
    SceneManager::RegisterScene("Gameplay", [this] {
      GameObject& root = world.CreateObject("GameplayManager");
      GameObject& container = world.CreateObject("UnitContainer", &root);
      root.AddComponent<Manager>().wired = &container;
      world.CreateObject("HUD").AddComponent<Manager>();
    }, 4);
  }
  // The echo setting is static and would carry over into later tests.
  void TearDown() override { Log::SetEcho(true); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }

  World world;
};

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndBuildsOnItsLastFrame) {
  SceneManager::LoadScene("MainMenu");
  GameObject& host = world.CreateObject("host");
  Loader& loader = host.AddComponent<Loader>();
  loader.StartRoutine(loader.LoadAndWatch("Gameplay"));

  EXPECT_EQ(world.Find("GameplayManager"), nullptr);
  // Gameplay is registered with 4 and takes four frames to load, so three leave it one short.
  Run(3);
  EXPECT_EQ(world.Find("GameplayManager"), nullptr) << "not built before the last load frame";
  EXPECT_FALSE(SceneManager::IsLoaded("Gameplay"));
  Run(1);
  GameObject* root = world.Find("GameplayManager");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(SceneManager::IsLoaded("Gameplay"));
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  Run(1);
  EXPECT_TRUE(loader.finished);
  // One value per pass of the loop, from 0 / 4 to 3 / 4; the first is taken inside StartRoutine,
  // before a frame is stepped.
  EXPECT_EQ(loader.progressSeen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));

  // Awake ran after the whole scene was built, in creation order.
  EXPECT_TRUE(root->GetComponent<Manager>()->sawWiringInAwake);
  EXPECT_EQ(Manager::awoken, (std::vector<std::string>{"GameplayManager", "HUD"}));
  // The scene's roots carry its id; objects made later at run time go to the active (menu) scene.
  const int gameplayId = SceneManager::LoadedScenes().back().id;
  EXPECT_EQ(root->sceneId(), gameplayId);
  EXPECT_EQ(root->FindChild("UnitContainer")->sceneId(), gameplayId);
  EXPECT_EQ(world.CreateObject("later").sceneId(), SceneManager::ActiveSceneId());
  // The additive load left the first scene active.
  EXPECT_EQ(SceneManager::ActiveSceneId(), SceneManager::LoadedScenes().front().id);
}

TEST_F(SceneManagerTest, UnloadDestroysTheSceneButKeepsDontDestroyOnLoad) {
  SceneManager::LoadScene("MainMenu");
  SceneManager::LoadScene("Gameplay", LoadSceneMode::Additive);
  // A Ref tests false once its object is destroyed, so it can be asked after the unload, when a
  // raw pointer would dangle.
  Ref<GameObject> gameplay = world.Find("GameplayManager");
  Ref<GameObject> menu = world.Find("MenuContainer");
  GameObject& host = world.CreateObject("host");
  Loader& loader = host.AddComponent<Loader>();
  loader.StartRoutine(loader.WaitForUnload("Gameplay"));
  // A battle object moved under a kept object survives with it.
  GameObject& kept = world.CreateObject("kept");
  kept.dontDestroyOnLoad = true;
  world.Find("HUD")->SetParent(&kept);

  Run(1);
  EXPECT_FALSE(gameplay) << "gone at the end of the first unload frame";
  EXPECT_FALSE(SceneManager::IsLoaded("Gameplay"));
  EXPECT_FALSE(loader.finished);
  Run(2);  // done on the second frame, seen by the waiting routine on the next
  EXPECT_TRUE(loader.finished);
  EXPECT_TRUE(menu);
  EXPECT_NE(world.Find("HUD"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);

  // A single-mode load replaces every scene; objects kept across scene changes stay.
  SceneManager::LoadScene("Gameplay");
  Run(1);
  EXPECT_FALSE(menu);
  EXPECT_NE(world.Find("GameManager"), nullptr);
  EXPECT_NE(world.Find("kept"), nullptr);
  EXPECT_EQ(world.Find("host"), nullptr) << "scene 0 objects go with a single-mode load";
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::LoadedScenes().front().name, "Gameplay");
}

TEST_F(SceneManagerTest, UnknownOrUnloadedScenesFailWithoutHanging) {
  struct Case {
    const char* what;
    // The lambdas below capture nothing, which is what lets them convert to a plain function
    // pointer.
    AsyncOperation (*call)();
    const char* logged;
  };
  const Case cases[] = {
      {"load unknown", [] { return SceneManager::LoadSceneAsync("Shop", LoadSceneMode::Additive); },
       "No scene named \"Shop\": register its builder before loading it"},
      {"unload not loaded", [] { return SceneManager::UnloadSceneAsync("Gameplay"); },
       "Cannot unload scene \"Gameplay\": it is not loaded"},
  };
  for (const auto& c : cases) {
    Log::ClearLines();
    const AsyncOperation op = c.call();
    // A request that fails is done from the start with progress 1, so a loop such as Loader's ends
    // at once instead of waiting for good.
    EXPECT_TRUE(op.isDone()) << c.what;
    EXPECT_TRUE(op.failed()) << c.what;
    EXPECT_EQ(op.progress(), 1.0f) << c.what;
    EXPECT_TRUE(Log::Contains(c.logged)) << c.what;
  }
  SceneManager::LoadScene("Nowhere");
  EXPECT_EQ(SceneManager::sceneCount(), 0);
}

TEST(SceneManagerResetTest, RegistrationsBelongToOneWorld) {
  {
    World world;
    // The builder creates nothing, and the scene still counts as loaded.
    SceneManager::RegisterScene("MainMenu", [] {});
    SceneManager::LoadScene("MainMenu");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
  }
  // The first World ended with its block, so two are never alive together here.
  World world;
  EXPECT_FALSE(SceneManager::HasScene("MainMenu"));
  EXPECT_EQ(SceneManager::sceneCount(), 0);
}

}  // namespace
