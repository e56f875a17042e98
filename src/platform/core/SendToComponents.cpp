#include "platform/core/SendToComponents.h"

#include <vector>

#include "platform/core/GameObject.h"

void SendToComponents(GameObject& object, const std::function<void(Component&)>& hook) {
  if (!object.activeInHierarchy() || object.isDestroyPending()) return;
  // A hook may add components; they join from the next event on.
  std::vector<Ref<Component>> listeners;
  for (Component* c : object.GetComponents<Component>()) listeners.emplace_back(c);
  for (const Ref<Component>& c : listeners)
    if (c && c->isActiveAndEnabled()) hook(*c);
}
