/*
 * Keeps the smash's target list from trigger contacts: a unit tagged as friendly is added on entry
 * and its first entry removed on exit. While frozen, both callbacks leave the list alone.
 */
#include "gameplay/boss/TrollHitZone.h"

#include <algorithm>

#include "gameplay/Unit.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"

void TrollHitZone::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (frozen || !o.GetComponent<Unit>() || !o.CompareTag("Friendly unit")) return;
  targets.emplace_back(&o);
}

void TrollHitZone::OnTriggerExit2D(Collider2D& other) {
  if (frozen) return;
  GameObject* o = &other.gameObject();
  const auto it = std::find_if(targets.begin(), targets.end(), [o](const Ref<GameObject>& t) { return t == o; });
  if (it != targets.end()) targets.erase(it);
}
