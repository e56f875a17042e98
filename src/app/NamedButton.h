#pragma once
#include <string>
#include <string_view>

class Button;
class World;

// A UI button found by the name of its object, as a gesture file names it: `next` finds "NextButton"
// or "Next" (case does not matter). Only a button the player could press now counts: its object
// shown, the button interactable, and nothing drawn over its middle that would take the press.
class NamedButton {
 public:
  // The shown button of that name on the topmost canvas; null, with the reason in `problem`, when
  // none is shown or the one shown is covered or switched off.
  static Button* Find(World& world, std::string_view name, std::string& problem);
  // Presses it as a click would; false, with the reason, when no such button can be pressed.
  static bool Press(World& world, std::string_view name, std::string& problem);
  // Whether an object of this name answers to `name`.
  static bool Matches(std::string_view objectName, std::string_view name);
};
