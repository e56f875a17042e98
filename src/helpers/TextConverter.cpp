/*
 * Picks a fixed lowercase word by switch and returns it as a new string.
 */
#include "helpers/TextConverter.h"

std::string TextConverter::GetStringFromNum(int num) {
  switch (num) {
    case 0:
      return "zero";
    case 1:
      return "one";
    case 2:
      return "two";
    case 3:
      return "three";
    default:
      return "idk";
  }
}
