/*
 * Passes the finished glow on to the current loading screen, if any.
 */
#include "flow/SwordGlow.h"

#include "flow/LoadingScreen.h"

void SwordGlow::SwordGlowFinished() {
  if (LoadingScreen::Instance) LoadingScreen::Instance->SwordGlowFinished();
}
