#pragma once
#include <functional>

class Component;
class GameObject;

// Calls `hook` on each enabled component of the object, in the order they were added; nothing when
// the object is inactive or being destroyed. A component disabled or deactivated by an earlier hook
// of the same round is skipped. Used for contact and pointer events.
void SendToComponents(GameObject& object, const std::function<void(Component&)>& hook);
