#pragma once
#include <string>

// Words for the small numbers the countdown and the HUD show.
class TextConverter {
 public:
  // "zero" to "three"; any other number, negative ones included, gives "idk".
  static std::string GetStringFromNum(int num);
};
