#pragma once
#include <vector>

#include "platform/input/ScreenHitTester.h"

class GameObject;
class Mask;
class UICanvas;

// Finds the UI element under a screen point for the pointer, before the world is asked: canvases from
// the top one down, and in each the element drawn last first. Only graphics that are raycast targets
// count, masks cut off what they hide, and a press on a graphic inside a Button, Slider or InputField
// (its icon, its background) goes to that control. UI canvases register the shared tester with the World's
// pointer when they are enabled.
class UiHitTester : public ScreenHitTester {
 public:
  static UiHitTester& Shared();
  GameObject* HitTest(Vec2 screen) override;

 private:
  GameObject* HitTree(GameObject& object, Vec2 screen, const Mask* mask);
  std::vector<const UICanvas*> canvases_;
};
