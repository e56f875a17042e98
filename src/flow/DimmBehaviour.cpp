/*
 * Passes the end of each fade on to the subscribers of the matching static event.
 */
#include "flow/DimmBehaviour.h"

void DimmBehaviour::FadeOutFinish() { fadedOut.Invoke(); }

void DimmBehaviour::FadeInFinish() { fadedIn.Invoke(); }
