/*
 * Passes a component's enabled changes to its World and its routines to the World's routine
 * runner, with the component as their owner. Apart from the destructor, the code uses gameObject_
 * unchecked, so a component must be attached first.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

Component::~Component() {
  // Routines are tied to this address and must end before it goes away; a component that was never
  // attached has none.
  if (gameObject_) gameObject_->world().routines().StopOwnedBy(this);
}

Transform& Component::transform() const { return gameObject_->transform; }
World& Component::world() const { return gameObject_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; RefreshActive calls the World once the object
  // becomes active.
  if (!gameObject_->activeInHierarchy()) return;
  if (enabled) {
    world().EnableComponent(*this);
  } else {
    world().DisableComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the object '" + gameObject_->name + "' is inactive");
    return {};
  }
  return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllRoutines() { world().routines().StopOwnedBy(this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return world().routines().IsRunning(handle); }
