#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentKind.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class World;

// A scene object: name, tag, layer, active flag, parent and ordered children, a Transform and components.
class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform;

  World& world() const { return world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  GameObject* FindChild(std::string_view path) const;
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  void SetSiblingIndex(int index);

  // The scene the object belongs to (a child belongs to its root's scene).
  int sceneId() const;
  bool dontDestroyOnLoad = false;
  bool isDestroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    owned->hasUpdate_ = OwnsUpdate<T>();
    owned->hasLateUpdate_ = OwnsLateUpdate<T>();
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyPending_ && c->kind_->Is<T>(c.get())) return Cast<T>(c.get());
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (!c->destroyPending_ && c->kind_->Is<T>(c.get())) found.push_back(Cast<T>(c.get()));
    return found;
  }

  // Calls `visit(T*)` for each component that GetComponents<T> would list, without making the list.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    for (const auto& c : components_)
      if (!c->destroyPending_ && c->kind_->Is<T>(c.get())) visit(Cast<T>(c.get()));
  }

  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  // Whether T (or a class between T and Component) overrides the hook: `&T::Update` names Component's
  // empty default only when nobody does, and then the frame skips the call. A hook out of reach here
  // (declared private) counts as overridden.
  template <class T>
  static constexpr bool OwnsUpdate() {
    if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    return true;
  }
  template <class T>
  static constexpr bool OwnsLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
      return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    return true;
  }
  // A component known to be a T; only a T that does not derive from Component needs the cross cast.
  template <class T>
  static T* Cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (GameObject* child : children_) child->CollectInChildren(found, includeInactive);
  }

  World& world_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  int sceneId_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
