#include "content/SoldierLook.h"

#include <algorithm>

#include "content/BattleArt.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void SoldierLook::DefineAnimations(SkeletonAnimation& skeleton) {
  // A walk cycle of 0.4 s; the strike lands two thirds in; the fall takes half a second.
  skeleton.AddAnimation("trcanje3", 0.4f);
  skeleton.AddAnimation("idle", 1.0f);
  skeleton.AddAnimation("udarac_1", 0.45f).AddEvent(0.3f, "udarac");
  skeleton.AddAnimation("smrt", 0.5f).AddEvent(0.5f, "umro");
}

void SoldierLook::LateUpdate() {
  auto* skeleton = GetComponent<SkeletonAnimation>();
  auto* sr = GetComponent<SpriteRenderer>();
  if (!skeleton || !sr) return;
  const std::string& name = skeleton->AnimationName();
  const float t = skeleton->normalizedTime();
  auto frame = [t](int frames, bool loop) {
    const float u = loop ? t - static_cast<float>(static_cast<int>(t)) : std::clamp(t, 0.0f, 0.999f);
    return std::clamp(static_cast<int>(u * static_cast<float>(frames)), 0, frames - 1);
  };
  std::string art = "soldier_" + side + "_";
  if (name == "trcanje3") {
    art += "walk_" + std::to_string(frame(BattleArt::kWalkFrames, true));
  } else if (name == "udarac_1") {
    art += "strike_" + std::to_string(frame(BattleArt::kStrikeFrames, false));
  } else if (name == "smrt") {
    art += "death_" + std::to_string(frame(BattleArt::kDeathFrames, false));
  } else {
    art += "idle_0";
  }
  if (!sr->sprite || sr->sprite->name() != art) sr->sprite = BattleArt::Get(art);
}
