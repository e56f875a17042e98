/*
 * Picks the troll's sprite each frame from the skeleton's current animation and two countdowns.
 * The countdowns are started by comparing the boss's health and the summon flag with their values
 * from the frame before. Attack and fall animations take precedence over the hurt pose, then come
 * summon and idle.
 */
#include "content/TrollLook.h"

#include <algorithm>

#include "content/TrollArt.h"
#include "gameplay/boss/Boss.h"
#include "gameplay/boss/TrollController.h"
#include "helpers/SpriteSorting.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kHurtSeconds = 0.15f;
constexpr float kSummonSeconds = 1.0f;
}  // namespace

void TrollLook::DefineAnimations(SkeletonAnimation& skeleton) {
  skeleton.AddAnimation("giant_idle", 1.6f);
  // The event times share the duration's unit, and the end event falls on the full duration. The
  // smash at 0.75 of 1.4 is about 0.54 of the way, within the third of four frames, where the
  // fists are down; a change to either number can part the blow from its picture.
  skeleton.AddAnimation("giant_smash", 1.4f).AddEvent(0.5f, "sound-smash").AddEvent(0.75f, "smash").AddEvent(1.4f, "end-smash");
  skeleton.AddAnimation("giant_throw", 1.5f).AddEvent(0.2f, "sound-throw").AddEvent(0.8f, "throw").AddEvent(1.5f, "end-throw");
  skeleton.AddAnimation("giant_fall", 1.6f).AddEvent(1.0f, "fall").AddEvent(1.6f, "end-fall");
  skeleton.AddAnimation("giant_fall-idle", 2.0f);
}

void TrollLook::Start() {
  if (skeleton) {
    skeleton->loop = true;
    skeleton->SetAnimationName("giant_idle");
  }
  // Starts from the current health, so the first update doesn't take it for a loss.
  if (boss) lastHealth_ = boss->Health;
  if (figure) SpriteSorting::SetSpriteSortOrder(transform(), *figure);
}

void TrollLook::LateUpdate() {
  if (!skeleton || !figure) return;
  const float dt = Time::deltaTime;
  if (boss) {
    if (boss->Health < lastHealth_) hurtLeft_ = kHurtSeconds;
    lastHealth_ = boss->Health;
  }
  if (troll) {
    // Only the flag's change from false to true starts the pose; while it stays set the countdown
    // runs out.
    if (troll->summonedGremlins && !summoned_) summonLeft_ = kSummonSeconds;
    summoned_ = troll->summonedGremlins;
  }
  hurtLeft_ = std::max(0.0f, hurtLeft_ - dt);
  summonLeft_ = std::max(0.0f, summonLeft_ - dt);

  const std::string& name = skeleton->AnimationName();
  const float t = skeleton->normalizedTime();
  auto frame = [t](const char* pose, bool loop) {
    const int frames = TrollArt::Frames(pose);
    // A loop keeps only the fraction, so 2.75 becomes 0.75. A single run is held just below 1 and
    // so rests on its last frame: 0.999 of 4 frames gives index 3.
    const float u = loop ? t - static_cast<float>(static_cast<int>(t)) : std::clamp(t, 0.0f, 0.999f);
    return std::string("troll_") + pose + "_" + std::to_string(std::clamp(static_cast<int>(u * frames), 0, frames - 1));
  };
  std::string art;
  if (name == "giant_smash") {
    art = frame("smash", false);
  } else if (name == "giant_throw") {
    art = frame("throw", false);
  } else if (name == "giant_fall") {
    art = frame("fall", false);
  } else if (name == "giant_fall-idle") {
    art = "troll_down_0";
  } else if (hurtLeft_ > 0.0f) {
    art = "troll_hurt_0";
  } else if (summonLeft_ > 0.0f) {
    // The first half of the countdown shows one frame, the second half the other.
    art = summonLeft_ > kSummonSeconds * 0.5f ? "troll_summon_0" : "troll_summon_1";
  } else {
    art = frame("idle", true);
  }
  // A flinch shows even mid-attack, as a red flush of the hide.
  figure->color = hurtLeft_ > 0.0f ? Color{1.0f, 0.72f, 0.72f, 1.0f} : Color::White();
  // Compares names first, so the sprite is looked up only when the picture changes.
  if (!figure->sprite || figure->sprite->name() != art) figure->sprite = TrollArt::Get(art);
}
