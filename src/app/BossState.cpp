/*
 * Turns the live boss objects into JSON for a battle's state. AddTo walks the manager's boss list,
 * and the first troll it meets goes through TrollJson, which asks Phase for one word and reads
 * positions off the objects now showing. The scene is read as it stands at the call and is not
 * changed.
 */
#include "app/BossState.h"

#include <cmath>

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/Boss.h"
#include "gameplay/boss/TrollController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"

namespace {

// Keeps three decimals: 0.1f widens to 0.100000001..., which is written as 0.1.
double Millis(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// What the troll is doing, read off its parts: the routines keep no phase of their own.
const char* Phase(const TrollController& troll) {
  // The first match wins, so the order is the rule: a dead troll with its boulder still out is
  // "dead", and a showing boulder outranks the danger zone.
  const std::string animation = troll.TrollSkeleton ? troll.TrollSkeleton->AnimationName() : "";
  if (troll.dead) return "dead";
  if (animation == "giant_throw" || Shown(troll.Stone)) return "throwing";
  if (Shown(troll.DangerZone)) return "aiming";
  if (animation == "giant_smash" || Shown(troll.HitZone)) return "smashing";
  return "idle";
}

nlohmann::json TrollJson(const TrollController& troll) {
  nlohmann::json t = {{"phase", Phase(troll)}, {"target", nullptr}};
  const Tower* target = troll.selectedTower ? troll.selectedTower->GetComponent<Tower>() : nullptr;
  // A tower stays selected in `selectedTower` independently of this test, so the target is null
  // unless the zone is showing.
  if (target && Shown(troll.DangerZone)) t["target"] = target->id;
  if (Shown(troll.Stone)) {
    const Vec3 p = troll.Stone->transform.position();
    t["boulder"] = {{"x", Millis(p.x)}, {"y", Millis(p.y)}, {"scale", Millis(troll.Stone->transform.localScale.x)}};
  }
  if (Shown(troll.DangerZone)) {
    const Vec3 p = troll.DangerZone->transform.position();
    t["dangerZone"] = {{"x", Millis(p.x)}, {"y", Millis(p.y)}};
  }
  return t;
}

}  // namespace

void BossState::AddTo(nlohmann::json& state, const GameplayManager& gm) {
  // On other levels the three keys are absent, not null.
  if (!gm.levelInst || !gm.levelInst->CompareTag("Boss level")) return;
  nlohmann::json bosses = nlohmann::json::array();
  nlohmann::json troll = nullptr;
  for (const auto& obj : gm.Bosses) {
    const Boss* boss = obj ? obj->GetComponent<Boss>() : nullptr;
    if (!boss) continue;
    bosses.push_back({{"id", boss->id}, {"health", boss->Health}, {"startHealth", boss->StartHealth}, {"dead", boss->Dead}});
    // Once `troll` holds an object, later trolls add to `bosses` only.
    if (const auto* t = obj->GetComponent<TrollController>(); t && troll.is_null()) troll = TrollJson(*t);
  }
  // A gremlin here is a living unit with homeTower -1; one waiting to be destroyed is still a
  // child, so it is left out by name.
  int gremlins = 0;
  if (gm.UnitContainer)
    for (GameObject* child : gm.UnitContainer->children())
      if (const Unit* u = child->GetComponent<Unit>(); u && !u->dead && u->homeTower == -1 && !child->isDestroyPending())
        ++gremlins;
  state["bosses"] = bosses;
  state["troll"] = troll;
  state["gremlins"] = gremlins;
}
