#include "platform/core/SendToComponents.h"

#include <array>
#include <vector>

#include "platform/core/GameObject.h"

void SendToComponents(GameObject& object, const std::function<void(Component&)>& hook) {
  if (!object.activeInHierarchy() || object.isDestroyPending()) return;
  // A hook may add components; they join from the next event on. The round's listeners are held by
  // handles, the first few on the stack: contacts come by the hundred a frame in a battle.
  constexpr std::size_t kOnStack = 16;
  std::array<Ref<Component>, kOnStack> first;
  std::vector<Ref<Component>> rest;
  std::size_t count = 0;
  object.ForEachComponent<Component>([&](Component* c) {
    if (count < kOnStack) {
      first[count] = c;
    } else {
      rest.emplace_back(c);
    }
    ++count;
  });
  const auto send = [&hook](const Ref<Component>& c) {
    if (c && c->isActiveAndEnabled()) hook(*c);
  };
  for (std::size_t i = 0; i < count && i < kOnStack; ++i) send(first[i]);
  for (const Ref<Component>& c : rest) send(c);
}
