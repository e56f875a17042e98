#pragma once
#include "platform/core/Component.h"

// The castle keep in the middle of the castle view: pressing it only says so.
class Castle : public Component {
 public:
  bool isEnabled = true;

  void Clicked();
};
