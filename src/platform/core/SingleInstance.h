#pragma once
#include <cstdio>
#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/World.h"

// Components of which one lives at a time keep it in a static `Instance`. A later copy (a scene
// loaded again, a second prefab) gives way to the one already there.
enum class DuplicateGoes { Component, Object };

// Makes `self` the instance unless another holds the place; then the copy is destroyed (only the
// component, or its whole object) and false tells Awake to stop.
template <class T>
bool ClaimInstance(T*& instance, T& self, DuplicateGoes duplicate = DuplicateGoes::Component) {
  if (instance != nullptr && instance != &self) {
    if (duplicate == DuplicateGoes::Object) {
      self.world().Destroy(&self.gameObject());
    } else {
      self.world().Destroy(static_cast<Component*>(&self));
    }
    return false;
  }
  instance = &self;
  return true;
}

// Frees the place, if `self` holds it.
template <class T>
void ReleaseInstance(T*& instance, const T& self) {
  if (instance == &self) instance = nullptr;
}

[[noreturn]] inline void MissingInstance(const char* name) {
  std::fprintf(stderr, "fatal: no %s in the scene, and this code cannot work without one\n", name);
  std::abort();
}

// The one checked way to a manager that the caller cannot work without (each such manager offers it
// as `Get()`). A missing one is a fault in how the scene was built, not a state to play on: it stops
// the game here, naming the manager, instead of dereferencing null further on. Code for which the
// manager is optional reads `Instance` once into a local and checks that.
template <class T>
T& RequireInstance(T* instance, const char* name) {
  if (!instance) MissingInstance(name);
  return *instance;
}
