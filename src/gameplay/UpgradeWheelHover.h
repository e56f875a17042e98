#pragma once
#include "platform/core/Component.h"

class PointerController;

// On the parts of an open wheel that the pointer can rest on. The wheel lies over its tower, so these
// parts pass the pointer on to the tower's own controller: leaving the wheel for anything but the wheel
// is leaving the tower (which closes the wheel), and a press on the ring is a press on the tower
// (a drag from it still sends the garrison).
class UpgradeWheelHover : public Component {
 public:
  Ref<PointerController> controller;
  bool forwardPresses = false;  // the ring: yes; the buttons take their own presses

  void OnPointerExit(const PointerEventData& data) override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
};
