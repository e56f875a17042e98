#pragma once
#include "tutorials/Tut1CounterPair.h"

// The message panels' picture of a whole garrison sent at a tower.
class Tut1DeployAll : public Tut1CounterPair {
 public:
  Tut1DeployAll() : Tut1CounterPair(7, 10) {}
};
