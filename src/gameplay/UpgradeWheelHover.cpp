/*
 * Relays pointer events unchanged to the linked controller: exits whenever one is set, presses and
 * releases only while forwardPresses is also true.
 */
#include "gameplay/UpgradeWheelHover.h"

#include "gameplay/PointerController.h"

void UpgradeWheelHover::OnPointerExit(const PointerEventData& data) {
  if (controller) controller->OnPointerExit(data);
}

void UpgradeWheelHover::OnPointerDown(const PointerEventData& data) {
  if (controller && forwardPresses) controller->OnPointerDown(data);
}

void UpgradeWheelHover::OnPointerUp(const PointerEventData& data) {
  if (controller && forwardPresses) controller->OnPointerUp(data);
}
