/*
 * Maintains the object tree, the cached active state and the component list. A parent link and the
 * parent's child list change together, and activeInHierarchy_ is the parent's state combined with
 * the object's own flag. SetParent and SetActive recompute it through RefreshActive, which handles
 * this object's components before it goes down to the children.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

GameObject::GameObject(World& world, std::string name_) : name(std::move(name_)), transform(*this), world_(world) {}

GameObject::~GameObject() = default;

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* child : children_) {
    if (child->name != head || child->destroyPending_) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so when "a/b" fails in one "a" the search goes on to the next.
    if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the removal: of three siblings, index 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

int GameObject::sceneId() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->sceneId_;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  // The world pose is read under the old parent so that it can be restored under the new one.
  const Vec3 pos = transform.position();
  const float rot = transform.rotation();
  const Vec3 scale = transform.lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    // Only a root holds a scene id of its own; sceneId() takes a child's from its root.
    sceneId_ = 0;
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    sceneId_ = world_.buildingScene;
  }
  if (worldPositionStays) {
    transform.SetPosition(pos);
    transform.SetRotation(rot);
    const Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives a local 3; on an axis where the parent's
    // scale is 0 the world value is kept.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform.localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Activating an object below an inactive parent leaves `now` false, so no component is notified.
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (world_.constructing_ == 0) {
      // Index loops: a hook may add components to this object.
      for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) {
          world_.EnableComponent(c);
        } else {
          world_.DisableComponent(c);
          // Deactivation ends routines for good; nothing here resumes them on activation.
          world_.routines().StopOwnedBy(&c);
        }
      }
    } else if (!now) {
      for (auto& c : components_) world_.routines().StopOwnedBy(c.get());
    }
  }
  // A copy, because hooks run during the walk may add, move or reorder children.
  const auto children = children_;
  for (GameObject* child : children) child->RefreshActive(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  // typeid of the reference gives the concrete class. The kind must be set before the component is
  // listed, since look-ups read it from the listed components.
  c.kind_ = &ComponentKind::Of(typeid(c));
  components_.push_back(std::move(component));
  world_.OnAttached(c);
}
