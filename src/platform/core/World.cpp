/*
 * Owns the objects in one flat list, keeps a second list of their components, and takes both
 * through creation, the frame and destruction. While constructing_ is above 0, attached components
 * are only listed; the outermost Instantiate or Build then wakes the finished tree. Step runs the
 * frame's phases, and its component passes go in creation order. Destroy only flags and queues, so
 * pointers stay valid during the frame until FlushDestroyed makes the last callbacks and frees the
 * memory.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/core/Camera.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderer.h"

World::World() : physics_(std::make_unique<Physics2D>(*this)), pointer_(std::make_unique<PointerInput>(*this)) {
  assert(current_ == nullptr && "only one World at a time");
  current_ = this;
  Time::Reset();
  Event::ClearAll();
  StaticReset::RunAll();
}

// Works in separate passes so that each OnDisable and OnDestroy can still reach other objects:
// callbacks first, then everything is marked dead, then links are cut and memory is freed.
// Routines stop before all of it, so none resumes in a half-destroyed world.
World::~World() {
  tearingDown_ = true;
  routines_.StopAll();
  for (auto& object : objects_) {
    for (auto& c : object->components_) {
      DisableComponent(*c);
      if (c->awoken_) c->OnDestroy();
    }
  }
  for (auto& object : objects_) {
    object->MarkDead();
    for (auto& c : object->components_) c->MarkDead();
  }
  components_.clear();
  // Children are owned by the flat list too; free leaves first so no parent link dangles meanwhile.
  for (auto& object : objects_) {
    object->children_.clear();
    object->parent_ = nullptr;
  }
  objects_.clear();
  // With asserts compiled out, a second World may have taken over current_; the older one must not
  // clear it.
  if (current_ == this) current_ = nullptr;
}

// The tag outranks enable order: with an untagged camera enabled first and a tagged one second,
// the second is returned.
Camera* World::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

// The flat list owns the object, while the parent's list holds a plain pointer. A child created
// under an inactive parent starts inactive in the hierarchy, so it is not woken.
GameObject& World::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  object.sceneId_ = buildingScene;
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
    object.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return object;
}

void World::RegisterTemplate(std::string name, Builder builder) { templates_[std::move(name)] = std::move(builder); }

GameObject* World::Instantiate(std::string_view templateName, GameObject* parent) {
  const auto it = templates_.find(templateName);
  if (it == templates_.end()) {
    Log::Error("No object template named \"" + std::string(templateName) + "\": register it before use");
    return nullptr;
  }
  ++constructing_;
  GameObject& root = CreateObject(std::string(templateName) + "(Clone)", parent);
  it->second(root);
  --constructing_;
  // Inside another Instantiate or Build the count is still above 0 here, and the outermost call
  // wakes this copy along with the rest.
  if (constructing_ == 0) AwakeTree(root);
  return &root;
}

GameObject* World::Instantiate(std::string_view templateName, GameObject* parent, Vec3 worldPosition) {
  const auto it = templates_.find(templateName);
  // The other overload logs the missing template and returns null.
  if (it == templates_.end()) return Instantiate(templateName, parent);
  ++constructing_;
  GameObject& root = CreateObject(std::string(templateName) + "(Clone)", parent);
  it->second(root);
  // Placed after the builder, which may set the local position itself, and before waking, so Awake
  // and OnEnable already see the final world position.
  root.transform.SetPosition(worldPosition);
  --constructing_;
  if (constructing_ == 0) AwakeTree(root);
  return &root;
}

void World::OnAttached(Component& component) {
  components_.push_back(&component);
  if (constructing_ == 0 && component.gameObject().activeInHierarchy()) EnableComponent(component);
}

// Brings a component as far as it can go: Awake once, then OnEnable if it is enabled and active.
// Both flags are set before their callbacks, so a nested call does not repeat them. enabled_ is
// read after Awake, which may have switched the component off.
void World::EnableComponent(Component& c) {
  if (c.destroyPending_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && !c.enableNotified_ && c.gameObject().activeInHierarchy()) {
    c.enableNotified_ = true;
    c.OnEnable();
  }
}

void World::DisableComponent(Component& c) {
  // OnDisable is sent only to a component that received OnEnable, which keeps the two paired.
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  c.OnDisable();
}

void World::AwakeTree(GameObject& object) {
  if (!object.activeInHierarchy_) return;
  // Goes by index because Awake may attach components and reallocate the vector. One attached that
  // way has usually been woken by OnAttached already, and the flags make the second call harmless.
  for (std::size_t i = 0; i < object.components_.size(); ++i) EnableComponent(*object.components_[i]);
  // A copy, since Awake may add children to this object while the loop runs.
  const auto children = object.children_;
  for (GameObject* child : children) AwakeTree(*child);
}

void World::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyPending_ || !object->IsAlive()) return;
  // The whole subtree is flagged at once, so searches and later passes of this frame skip it. Only
  // the top object is queued; a later Destroy on one of its children returns early.
  MarkDestroy(*object);
  pendingObjects_.push_back(object);
}

void World::MarkDestroy(GameObject& object) {
  object.destroyPending_ = true;
  for (auto& c : object.components_) c->destroyPending_ = true;
  for (GameObject* child : object.children_) MarkDestroy(*child);
}

void World::Destroy(Component* component) {
  if (component == nullptr || component->destroyPending_ || !component->IsAlive()) return;
  component->destroyPending_ = true;
  pendingComponents_.push_back(component);
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name == name && o->activeInHierarchy_ && !o->destroyPending_) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->destroyPending_) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  FindGameObjectsWithTag(tag, found);
  return found;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& found) const {
  found.clear();
  for (const auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->destroyPending_) found.push_back(o.get());
}

// Only roots are tested, because children go with their root. Looping over objects_ while calling
// Destroy works because nothing is erased until the flush.
void World::DestroyScene(int sceneId) {
  for (const auto& o : objects_)
    if (!o->parent_ && o->sceneId_ == sceneId && !o->dontDestroyOnLoad) Destroy(o.get());
}

void World::Build(int sceneId, const std::function<void()>& builder) {
  const int previousScene = buildingScene;
  // Objects are only appended between flushes, so everything from this index on was made by the
  // builder.
  const std::size_t first = objects_.size();
  buildingScene = sceneId;
  ++constructing_;
  try {
    builder();
  } catch (...) {
    --constructing_;
    // Both values are restored before rethrowing; a count left above 0 would hold back Awake for
    // every later object.
    buildingScene = previousScene;
    throw;
  }
  --constructing_;
  buildingScene = previousScene;
  if (constructing_ > 0) return;  // an enclosing build or Instantiate wakes everything at its end
  std::unordered_set<const GameObject*> fresh;
  for (std::size_t i = first; i < objects_.size(); ++i) fresh.insert(objects_[i].get());
  // Collected before any waking, because Awake may append to objects_. If the builder makes A, B
  // under A, and C under an existing D, the tops are A and C; B is woken through A.
  std::vector<GameObject*> tops;  // new objects whose parent is not new: each heads a new subtree
  for (std::size_t i = first; i < objects_.size(); ++i)
    if (!objects_[i]->parent_ || !fresh.contains(objects_[i]->parent_)) tops.push_back(objects_[i].get());
  for (GameObject* top : tops) AwakeTree(*top);
}

template <class Fn, class Skip>
void World::ForEachLive(Fn fn, Skip skip) {
  // Components added during the pass wait for the next frame. `skip` comes first: it reads only the
  // component, and a pass usually concerns few of them.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (skip(*c) || c->destroyPending_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
    fn(*c);
  }
}

void World::Step(float realSeconds) {
  Time::unscaledDeltaTime = realSeconds;
  // With timeScale 0.5, a real frame of 0.02 s advances game time by 0.01 s and real time by 0.02
  // s.
  Time::deltaTime = realSeconds * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::realtimeSinceStartup += realSeconds;
  ++Time::frameCount;

  // (0) completions from other threads
  mainThread_.Drain();
  // (1) pointer events
  pointer_->Dispatch();
  // (2) physics step and contact callbacks
  physics_->Step(Time::deltaTime);
  // (3) Start of new components, then Update
  ForEachLive([](Component& c) {
    if (!c.started_) {
      // Set before the call, so the Start pass does not pick this component again.
      c.started_ = true;
      c.Start();
    }
  }, [](const Component& c) { return c.started_; });
  // A component created during the Start pass is already inside this pass's count, so started_ is
  // checked again; its Update waits until Start has run next frame.
  ForEachLive([](Component& c) {
    if (c.started_) c.Update();
  }, [](const Component& c) { return !c.hasUpdate_; });
  // (4) routines waiting for a frame, seconds or a condition
  routines_.Step(false);
  // (5) LateUpdate
  ForEachLive([](Component& c) {
    if (c.started_) c.LateUpdate();
  }, [](const Component& c) { return !c.hasLateUpdate_; });
  // (6) drawing
  if (renderer_) renderer_->RenderFrame(*this);
  // (7) routines waiting for the end of the frame
  routines_.Step(true);
  // (8) destruction of what was destroyed during the frame
  FlushDestroyed();
}

// Children go before their parent, so a child's OnDestroy still finds its parent alive. Routines
// are stopped after OnDestroy, which also catches those it started.
void World::DestroyNow(GameObject& object) {
  const auto children = object.children_;
  for (GameObject* child : children) DestroyNow(*child);
  for (auto& c : object.components_) {
    DisableComponent(*c);
    if (c->awoken_) c->OnDestroy();
    routines_.StopOwnedBy(c.get());
    c->MarkDead();
  }
  object.MarkDead();
}

void World::FlushDestroyed() {
  // OnDestroy may destroy more: repeat until nothing is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // The lists are taken out first, so whatever the callbacks destroy lands in the emptied ones
    // and is handled in the next round.
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();

    for (Component* c : comps) {
      if (!c->IsAlive()) continue;
      DisableComponent(*c);
      if (c->awoken_) c->OnDestroy();
      routines_.StopOwnedBy(c);
      c->MarkDead();
    }
    for (GameObject* o : objects) {
      // An object that died with its parent earlier in this loop needs no second pass.
      if (!o->IsAlive()) continue;
      DestroyNow(*o);
      if (o->parent_) {
        auto& siblings = o->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), o));
        o->parent_ = nullptr;
      }
    }
    // The plain pointers must go first: the test reads each component, and the next steps free
    // them.
    std::erase_if(components_, [](Component* c) { return !c->IsAlive(); });
    for (auto& o : objects_) {
      if (!o->IsAlive()) continue;
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
  }
}

// Reaches enabled components on active objects, including those whose Start has not run yet.
void World::SendApplicationPause(bool paused) {
  ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
  ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}
void World::SendApplicationQuit() {
  ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}
