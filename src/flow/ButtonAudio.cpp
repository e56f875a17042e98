/*
 * Plays the click through the shared AudioManager, and stays silent when there is none.
 */
#include "flow/ButtonAudio.h"

#include "flow/AudioManager.h"

void ButtonAudio::Click() {
  if (AudioManager::Instance) AudioManager::Instance->Play("button click");
}
