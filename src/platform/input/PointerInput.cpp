#include "platform/input/PointerInput.h"

void PointerInput::Dispatch() { (void)world_; }
