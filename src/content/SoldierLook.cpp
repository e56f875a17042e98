#include "content/SoldierLook.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "content/BattleArt.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// The poses a soldier shows, by animation; anything else shows the idle pose. Each side's frames sit
// in one table, pose after pose, so a frame is an index instead of a sprite name built and looked up.
struct Pose {
  std::string_view animation;
  std::string_view art;
  int frames;
  bool loop;
  int first;  // the pose's first slot in a side's table
};
constexpr std::array<Pose, 4> kPoses{{
    {"trcanje3", "walk", BattleArt::kWalkFrames, true, 0},
    {"udarac_1", "strike", BattleArt::kStrikeFrames, false, BattleArt::kWalkFrames},
    {"smrt", "death", BattleArt::kDeathFrames, false, BattleArt::kWalkFrames + BattleArt::kStrikeFrames},
    {"", "idle", 1, true, BattleArt::kWalkFrames + BattleArt::kStrikeFrames + BattleArt::kDeathFrames},
}};
constexpr int kSlots = kPoses.back().first + kPoses.back().frames;
constexpr std::array<std::string_view, 3> kSides{"friendly", "enemy", "neutral"};

// A side's sprites, found on first use; emptied when a registered sprite is replaced.
struct SideLooks {
  std::uint64_t replacements = 0;
  std::array<std::shared_ptr<const Sprite>, kSlots> sprites;
};

const Pose& PoseOf(const std::string& animation) {
  for (const Pose& pose : kPoses)
    if (pose.animation == animation) return pose;
  return kPoses.back();
}

}  // namespace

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
  const Pose& pose = PoseOf(skeleton->AnimationName());
  const float t = skeleton->normalizedTime();
  const float u = pose.loop ? t - static_cast<float>(static_cast<int>(t)) : std::clamp(t, 0.0f, 0.999f);
  const int frame = std::clamp(static_cast<int>(u * static_cast<float>(pose.frames)), 0, pose.frames - 1);
  auto artName = [&] { return "soldier_" + side + "_" + std::string(pose.art) + "_" + std::to_string(frame); };

  const auto known = std::find(kSides.begin(), kSides.end(), side);
  if (known == kSides.end()) {  // no table: the art says what it makes of the name
    const std::string art = artName();
    if (!sr->sprite || sr->sprite->name() != art) sr->sprite = BattleArt::Get(art);
    return;
  }
  static std::array<SideLooks, kSides.size()> looks;
  SideLooks& table = looks[static_cast<std::size_t>(known - kSides.begin())];
  if (table.replacements != Sprite::Replacements()) {
    table = SideLooks{};
    table.replacements = Sprite::Replacements();
  }
  std::shared_ptr<const Sprite>& sprite = table.sprites[static_cast<std::size_t>(pose.first + frame)];
  if (!sprite) sprite = BattleArt::Get(artName());
  if (sr->sprite != sprite) sr->sprite = sprite;
}
