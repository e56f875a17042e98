#pragma once
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class ComponentKind;
class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;
struct PointerEventData;

// Behaviour attached to a GameObject. The World calls the hooks at fixed moments of the frame;
// override only what a behaviour needs.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Runs the routine at once up to its first wait. A routine cannot start on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics contacts (sent to the components of both objects).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  // Pointer over this object's collider.
  virtual void OnPointerDown(const PointerEventData& /*data*/) {}
  virtual void OnPointerUp(const PointerEventData& /*data*/) {}
  virtual void OnPointerEnter(const PointerEventData& /*data*/) {}
  virtual void OnPointerExit(const PointerEventData& /*data*/) {}

  // Application.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  const ComponentKind* kind_ = nullptr;  // set on attach
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable sent and OnDisable not yet
  bool destroyPending_ = false;
  bool hasUpdate_ = true;  // false when the class keeps the empty Update (or LateUpdate)
  bool hasLateUpdate_ = true;
};
