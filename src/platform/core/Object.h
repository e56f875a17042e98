#pragma once
#include <cstdio>
#include <cstdlib>
#include <memory>

// Everything the World owns (objects and components) carries a shared life flag, so that a Ref can
// tell when its target is gone without ever touching freed memory.
struct Life {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<Life>& life() const { return life_; }
  bool IsAlive() const { return life_->alive; }

 protected:
  // Called by the World when destruction takes effect (end of frame): from then on every Ref is "none".
  void MarkDead() { life_->alive = false; }
  friend class World;

 private:
  std::shared_ptr<Life> life_;
};

// Reaching through a reference whose target is gone (or that never had one) is a fault in the code,
// not a state to play on: it stops the game here, saying so, instead of touching freed memory.
[[noreturn]] inline void ReachedThroughEmptyRef() {
  std::fputs("fatal: reached through a reference to an object that no longer exists\n", stderr);
  std::abort();
}

// A reference to an object or component that knows when its target is gone:
// `if (!target)` reads "the target no longer exists". `->` and `*` are the checked way through it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: "none"
  Ref(T* target) : ptr_(target), life_(target ? target->life() : nullptr) {}  // NOLINT
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->life() : nullptr) {}  // NOLINT

  explicit operator bool() const { return life_ && life_->alive; }
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* Checked() const {
    T* target = get();
    if (!target) ReachedThroughEmptyRef();
    return target;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};
