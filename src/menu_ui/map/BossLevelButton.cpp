/*
 * Draws a boss level's flag, stars and giants from LevelButtonState and runs the stomping while
 * the level is not won. Start hooks up the events and waits for the game resources before the
 * first UpdateState; later refreshes come with returnToMenu. The stomp routine and the giants'
 * animation events meet in smashHit and smashEnd: the events set them, the routine waits on them
 * and clears them.
 */
#include "menu_ui/map/BossLevelButton.h"

#include <string>

#include "services/GameFlow.h"
#include "menu_ui/map/LevelButtonState.h"
#include "persistence/GameResources.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/time/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
const bool kReset = StaticReset::Add([] { BossLevelButton::levelSelected.Clear(); });
}  // namespace

void BossLevelButton::Start() { StartRoutine(FirstFrameCRTN()); }

Routine BossLevelButton::FirstFrameCRTN() {
  for (const Ref<SkeletonAnimation>& giant : characters)
    if (giant) animationTokens_.push_back(giant->SubscribeEvents([this](const std::string& e) { AnimationEventHandle(e); }));
  returnToMenu_ = GameFlow::returnToMenu.Subscribe([this] { UpdateState(); });
  // Before set-up has finished, the level reached could not be relied on, so the first refresh
  // waits for it.
  co_await WaitUntil([] { return GameResources::Instance && GameResources::Instance->setupFinished; });
  UpdateState();
}

void BossLevelButton::OnDestroy() {
  GameFlow::returnToMenu.Unsubscribe(returnToMenu_);
  for (const Ref<SkeletonAnimation>& giant : characters)
    if (giant)
      for (SkeletonAnimation::Token token : animationTokens_) giant->Unsubscribe(token);
}

void BossLevelButton::PlayOnGiants(const char* animation, bool looping) {
  for (const Ref<SkeletonAnimation>& giant : characters)
    if (giant) giant->PlayAnimation(animation, looping);
}

void BossLevelButton::UpdateState() {
  // A hidden button keeps its look and its stomping until it is shown and refreshed again.
  if (!gameObject().activeInHierarchy()) return;
  // Each refresh drops the running loop first; otherwise every return to the menu would add
  // another one stomping on the same giants.
  StopRoutine(trollSmashRoutine);
  trollSmashRoutine = {};
  if (LevelFlagLeft) LevelFlagLeft->SetActive(flagOnLeft);
  if (LevelFlagRight) LevelFlagRight->SetActive(!flagOnLeft);
  ActiveFlag = flagOnLeft ? LevelFlagLeft : LevelFlagRight;
  GameObject* flag = ActiveFlag.get();
  GameObject* number = flag && flag->childCount() > 0 ? flag->GetChild(0) : nullptr;
  GameObject* stars = flag && flag->childCount() > 1 ? flag->GetChild(1) : nullptr;
  if (number)
    if (auto* text = number->GetComponent<Text>()) text->text = std::to_string(levelNo);

  const LevelButtonState state = LevelButtonState::For(levelNo);
  Image* flagImage = flag ? flag->GetComponent<Image>() : nullptr;
  if (auto* button = gameObject().GetComponent<Button>()) button->interactable = state.enabled();
  if (!state.complete()) {
    if (flagImage) flagImage->sprite = flagOnLeft ? IncompleteFlagLeft : IncompleteFlagRight;
    if (stars) stars->SetActive(false);
    if (PlatformContainer) PlatformContainer->SetActive(true);
    // Set before the routine starts, because a loop that finds it false ends without a single
    // stomp.
    trollActive = true;
    trollSmashRoutine = StartRoutine(TrollSmashCRTN());
    PlayOnGiants("giant_idle", true);
    return;
  }
  if (flagImage) flagImage->sprite = flagOnLeft ? CompleteFlagLeft : CompleteFlagRight;
  if (stars) {
    stars->SetActive(true);
    // Stops at three stars or at the children there are, whichever is fewer.
    for (int s = 0; s < 3 && s < stars->childCount(); ++s) stars->GetChild(s)->SetActive(state.stars[static_cast<std::size_t>(s)]);
  }
  if (PlatformContainer) PlatformContainer->SetActive(false);
  trollActive = false;
  PlayOnGiants("giant_fall-idle", true);
}

void BossLevelButton::SelectLevel() {
  levelSelected.Invoke();
  // Levels are numbered from 1 but loaded by index: level 5 loads index 4.
  if (GameFlow::Current) GameFlow::Current->LoadGameplayAtLevel(levelNo - 1);
}

void BossLevelButton::AnimationEventHandle(const std::string& eventName) {
  // All giants share these two flags, so the first one to report ends the routine's wait.
  if (eventName == "smash") smashHit = true;
  else if (eventName == "end-smash") smashEnd = true;
}

Routine BossLevelButton::TrollSmashCRTN() {
  while (trollActive) {
    // Clears events left from an earlier round, which would otherwise end the waits below too
    // soon.
    smashHit = smashEnd = false;
    co_await WaitForSeconds(Random::Range(hitIntervalLowerBound, hitIntervalUpperBound));
    // With noOfHits 2, the giants stomp, the flag shakes on the landing, and the second stomp
    // starts without waiting for the first one's "end-smash".
    for (int hit = 0; hit < noOfHits; ++hit) {
      PlayOnGiants("giant_smash", false);
      co_await WaitUntil([this] { return smashHit; });
      if (ActiveFlag)
        if (auto* animator = ActiveFlag->GetComponent<Animator>()) animator->SetTrigger("Shake");
      smashHit = false;
    }
    // Only a stomp's own event gets the routine past here, which is why noOfHits must be at least
    // 1.
    co_await WaitUntil([this] { return smashEnd; });
    smashEnd = false;
    // The stomp plays once without looping, so the idle animation has to be put back.
    PlayOnGiants("giant_idle", true);
  }
}
