#pragma once
#include "tutorials/Tut1CounterPair.h"

// The message panels' picture of stopping a stream: the sending tower keeps what it has not sent yet.
class Tut1CancelDeploy : public Tut1CounterPair {
 public:
  Tut1CancelDeploy() : Tut1CounterPair(10, 10) {}
};
