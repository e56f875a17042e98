#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/RoutineRunner.h"

class Camera;
class Physics2D;
class PointerInput;
class Renderer;

// Owns every GameObject and runs the frame. Only one World exists at a time; creating one resets
// every static of the game, so each test and each run starts clean.
class World {
 public:
  using Builder = std::function<void(GameObject& root)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current() { return current_; }

  // --- objects -------------------------------------------------------------------------------
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

  // Object templates: a builder registered under a name. Instantiate builds a fresh copy named
  // "<name>(Clone)"; Awake and OnEnable run once the whole copy is built, before Instantiate returns.
  void RegisterTemplate(std::string name, Builder builder);
  GameObject* Instantiate(std::string_view templateName, GameObject* parent, Vec3 worldPosition);
  GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);

  // Takes effect at the end of the frame, for the object and all its children.
  void Destroy(GameObject* object);
  void Destroy(Component* component);

  GameObject* Find(std::string_view name) const;  // an active object by name
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The same into a list the caller keeps, so a per-frame search allocates nothing once it has room.
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& found) const;
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && c->gameObject().activeInHierarchy() && !c->destroyPending_) return t;
    return nullptr;
  }
  std::size_t ObjectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // --- scenes ------------------------------------------------------------------------------------
  // New root objects belong to the scene being built; the base scene is 0.
  int buildingScene = 0;
  // Destroys (at the end of the frame) every root of the scene that was not kept across scene changes.
  void DestroyScene(int sceneId);
  // Runs a scene builder: new roots belong to `sceneId`, and Awake and OnEnable of everything it makes
  // are held back until it returns, as for Instantiate, so Awake sees the fields the builder wired.
  void Build(int sceneId, const std::function<void()>& builder);

  // --- frame -------------------------------------------------------------------------------------
  // One frame, in the engine's fixed order. `realSeconds` is the real time since the last frame.
  void Step(float realSeconds);

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  RoutineRunner& routines() { return routines_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  Physics2D& physics() { return *physics_; }
  PointerInput& pointer() { return *pointer_; }
  // The camera the game looks through: the first enabled camera on an active object tagged
  // "MainCamera", else the first camera enabled; none when no camera is enabled.
  Camera* mainCamera() const;
  Renderer* renderer() const { return renderer_; }
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  // True while the World is being destroyed: components are disabled then, but no events flow.
  bool isTearingDown() const { return tearingDown_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Camera;

  void OnAttached(Component& component);
  void AwakeTree(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void MarkDestroy(GameObject& object);
  void FlushDestroyed();
  void DestroyNow(GameObject& object);
  // Calls `fn` on every live component (enabled, active, not being destroyed) that `skip` lets through.
  template <class Fn, class Skip = bool (*)(const Component&)>
  void ForEachLive(Fn fn, Skip skip = [](const Component&) { return false; });

  static inline World* current_ = nullptr;

  // Declared first so that it outlives every component that owns routines.
  RoutineRunner routines_;
  MainThreadQueue mainThread_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<PointerInput> pointer_;
  Renderer* renderer_ = nullptr;
  std::vector<Camera*> cameras_;  // enabled cameras, in enable order; each leaves in its OnDisable

  std::map<std::string, Builder, std::less<>> templates_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;                // creation order, the order of Update
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  int constructing_ = 0;
  bool tearingDown_ = false;
};
