/*
 * Keeps one static table of named builders and one list of loaded scenes, and turns load and
 * unload requests into calls on the current World. Immediate and asynchronous loads both end in
 * Build, which clears old scenes, assigns the id and makes the objects; the asynchronous path only
 * delays that call with a routine started on the World. Requests are checked first, and a refused
 * asynchronous one returns an operation that has already finished as failed.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"

namespace {

struct Registration {
  SceneManager::Builder builder;
  int loadFrames;
};

struct State {
  // The transparent comparator lets find() take a string_view without building a string.
  std::map<std::string, Registration, std::less<>> registered;
  std::vector<Scene> loaded;
  // Starts at 1 because id 0 marks objects made outside any load. Ids are not reused until the
  // state is reset.
  int nextId = 1;
};

State& TheState() {
  static State state;
  return state;
}

// Exists only for its initializer, which registers the reset at start-up.
const bool kReset = StaticReset::Add([] { TheState() = State{}; });

World* CurrentWorld(std::string_view what) {
  World* world = World::Current();
  if (!world) Log::Error(std::string(what) + " needs a World; create one first");
  return world;
}

// Reads the id before erasing, since the erase invalidates this iterator and those after it.
void Unload(World& world, std::vector<Scene>::iterator scene) {
  world.DestroyScene(scene->id);
  TheState().loaded.erase(scene);
}

// Makes the scene's objects; returns its id.
int Build(World& world, const std::string& name, LoadSceneMode mode) {
  State& s = TheState();
  // Each Unload erases the front entry, so begin() is fetched afresh on every turn. Scene 0 is not
  // in the list and has to be cleared separately.
  if (mode == LoadSceneMode::Single) {
    while (!s.loaded.empty()) Unload(world, s.loaded.begin());
    world.DestroyScene(0);
  }
  const int id = s.nextId++;
  // Listed before the builder runs, so a builder that asks for the loaded scenes finds its own
  // among them. Additive loads of A and B get ids 1 and 2; a Single load of C then empties the
  // list and gets 3.
  s.loaded.push_back({name, id});
  // Copied: the builder may register scenes.
  const SceneManager::Builder builder = s.registered.find(name)->second.builder;
  world.Build(id, builder);
  if (mode == LoadSceneMode::Single) world.buildingScene = id;
  return id;
}

// Takes its arguments by value because the coroutine outlives the caller's string_view. With
// frames = 3, progress becomes 1/3 and then 2/3, and the third frame builds; with frames = 1 the
// loop is skipped.
Routine LoadOverFrames(std::string name, LoadSceneMode mode, int frames, AsyncOperation op) {
  for (int frame = 1; frame < frames; ++frame) {
    co_await NextFrame();
    op.Advance(static_cast<float>(frame) / static_cast<float>(frames));
  }
  co_await NextFrame();
  if (World* world = World::Current()) Build(*world, name, mode);
  op.Finish(false);
}

// Carries the id rather than an iterator, because the list can change during the wait. A scene
// that a Single load has removed by then is simply not found.
Routine UnloadOverFrames(int id, AsyncOperation op) {
  co_await NextFrame();
  World* world = World::Current();
  auto& loaded = TheState().loaded;
  const auto it = std::find_if(loaded.begin(), loaded.end(), [id](const Scene& s) { return s.id == id; });
  if (world && it != loaded.end()) Unload(*world, it);
  op.Advance(0.5f);
  co_await NextFrame();  // the roots went at the end of the previous frame
  op.Finish(false);
}

AsyncOperation Failed(const std::string& why) {
  Log::Error(why);
  AsyncOperation op;
  op.Finish(true);
  return op;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder, int loadFrames) {
  // Registering a name again replaces its earlier builder, and a frame count below 1 becomes 1.
  TheState().registered[std::move(name)] = {std::move(builder), std::max(1, loadFrames)};
}

bool SceneManager::HasScene(std::string_view name) {
  const auto& r = TheState().registered;
  return r.find(name) != r.end();
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  World* world = CurrentWorld("Loading a scene");
  if (!world) return;
  if (!HasScene(name)) {
    Log::Error("No scene named \"" + std::string(name) + "\": register its builder before loading it");
    return;
  }
  Build(*world, std::string(name), mode);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  World* world = CurrentWorld("Loading a scene");
  if (!world) return Failed("Scene \"" + std::string(name) + "\" not loaded");
  const auto it = TheState().registered.find(name);
  if (it == TheState().registered.end())
    return Failed("No scene named \"" + std::string(name) + "\": register its builder before loading it");
  AsyncOperation op;
  world->routines().Start(nullptr, LoadOverFrames(std::string(name), mode, it->second.loadFrames, op));
  return op;
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) {
  World* world = CurrentWorld("Unloading a scene");
  if (!world) return Failed("Scene \"" + std::string(name) + "\" not unloaded");
  const auto& loaded = TheState().loaded;
  // Searches from the back: if the same name is loaded with ids 1 and 4, scene 4 goes.
  const auto it = std::find_if(loaded.rbegin(), loaded.rend(), [name](const Scene& s) { return s.name == name; });
  if (it == loaded.rend()) return Failed("Cannot unload scene \"" + std::string(name) + "\": it is not loaded");
  AsyncOperation op;
  world->routines().Start(nullptr, UnloadOverFrames(it->id, op));
  return op;
}

int SceneManager::sceneCount() { return static_cast<int>(TheState().loaded.size()); }

bool SceneManager::IsLoaded(std::string_view name) {
  const auto& loaded = TheState().loaded;
  return std::any_of(loaded.begin(), loaded.end(), [name](const Scene& s) { return s.name == name; });
}

// Refers to the live list, so a load or unload invalidates iterators taken from it.
const std::vector<Scene>& SceneManager::LoadedScenes() { return TheState().loaded; }

int SceneManager::ActiveSceneId() {
  const World* world = World::Current();
  return world ? world->buildingScene : 0;
}
