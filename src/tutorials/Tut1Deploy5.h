#pragma once
#include "tutorials/Tut1CounterPair.h"

// The message panels' picture of half a garrison sent: five soldiers leave, five stay.
class Tut1Deploy5 : public Tut1CounterPair {
 public:
  Tut1Deploy5() : Tut1CounterPair(10, 10) {}
};
