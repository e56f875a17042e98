/*
 * Answers a press with one log line and changes no state.
 */
#include "menu_ui/Castle.h"

#include "platform/core/Log.h"

void Castle::Clicked() { Log::Info("Castle clicked"); }
