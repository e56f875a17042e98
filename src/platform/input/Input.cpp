/*
 * Forwards each query to the current World's PointerInput, looked up anew on every call, so the
 * answers follow a change of World.
 */
#include "platform/input/Input.h"

#include "platform/core/World.h"
#include "platform/input/PointerInput.h"

namespace {
const PointerInput* Pointer() {
  World* world = World::Current();
  return world ? &world->pointer() : nullptr;
}
}  // namespace

Vec2 Input::pointerPosition() { return Pointer() ? Pointer()->position() : Vec2{}; }
bool Input::pointerDown() { return Pointer() && Pointer()->isDown(); }
bool Input::pointerPressed() { return Pointer() && Pointer()->pressedThisFrame(); }
bool Input::pointerReleased() { return Pointer() && Pointer()->releasedThisFrame(); }
int Input::touchCount() { return Pointer() ? Pointer()->touchCount() : 0; }
Touch Input::GetTouch(int index) { return Pointer() ? Pointer()->GetTouch(index) : Touch{}; }
Vec2 Input::mousePosition() { return Pointer() ? Pointer()->mousePosition() : Vec2{}; }
bool Input::GetMouseButton(int button) { return Pointer() && Pointer()->mouseButton(button); }
// Reports the press itself, not the held state: a click that begins and ends within one frame
// gives true here and false from GetMouseButton.
bool Input::GetMouseButtonDown(int button) { return Pointer() && Pointer()->mouseButtonPressed(button); }
