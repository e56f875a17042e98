/*
 * Copies the position of the troll's selected base on every update; without a troll or a base
 * nothing moves.
 */
#include "gameplay/boss/DangerZoneController.h"

#include "gameplay/boss/TrollController.h"
#include "platform/core/GameObject.h"

GameObject* DangerZoneController::target() const { return parent ? parent->selectedTowerBase.get() : nullptr; }

void DangerZoneController::Update() {
  if (GameObject* base = target()) transform().SetPosition(base->transform.position());
}
