/*
 * Subscribes to the click event of the Button beside it and unsubscribes in OnDestroy, because the
 * listener captures this component by pointer.
 */
#include "services/ButtonAudio.h"

#include "services/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void ButtonAudio::Start() {
  button_ = GetComponent<Button>();
  if (button_) token_ = button_->onClick.Subscribe([this] { Click(); });
}

void ButtonAudio::OnDestroy() {
  if (button_) button_->onClick.Unsubscribe(token_);
}

void ButtonAudio::Click() {
  if (AudioManager::Instance) AudioManager::Instance->Play("button click");
}
