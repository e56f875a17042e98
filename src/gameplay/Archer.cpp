/*
 * Keeps a list of hostile objects inside the archer's circle and shoots at them in a loop. Start
 * picks the tag that counts as hostile from the tower's own tag, the trigger callbacks add and
 * drop targets, and StartUp holds the shooting loop back until the level is ready and the tower
 * has an archer. Each round fires at most one arrow, at the first listed target with a clear line.
 */
#include "gameplay/Archer.h"

#include <algorithm>

#include "services/AudioManager.h"
#include "gameplay/Arrow.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "persistence/GameResources.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"

// The level is read only at the call, so a changed archerLevel needs a new one. With the default
// ranges level 1 gives radius 4 and level 2 gives 5; levels above 2 leave the circle as it was.
void Archer::UpdateRange() {
  if (!tower) return;
  float r = 0.0f;
  switch (tower->archerLevel) {
    case 0: r = 0.0f; break;
    case 1: r = archer1Range; break;
    case 2: r = archer2Range; break;
    default: return;
  }
  if (col) col->radius = r;
  if (RangeCircle) RangeCircle->transform.localScale = {r, r, r};
}

void Archer::Start() {
  if (tower && tower->gameObject().CompareTag("Friendly tower")) {
    enemy = "Enemy unit";
  } else if (tower && tower->gameObject().CompareTag("Enemy tower")) {
    enemy = "Friendly unit";
  } else {
    enemy = "Both";
  }
  targets.clear();
  StartRoutine(StartUp());
}

Routine Archer::StartUp() {
  co_await WaitUntil([] { return GameplayManager::Instance && GameplayManager::Instance->LevelReady; });
  co_await WaitUntil([this] { return tower && tower->archerLevel > 0; });
  StartRoutine(ShootTargetsCRTN());
}

void Archer::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  const bool accept = (tower && tower->isFriendly) ? (o.CompareTag(enemy) || o.CompareTag("Boss"))
                                                   : (enemy == "Both" || o.CompareTag(enemy));
  if (accept) targets.emplace_back(&o);
}

void Archer::OnTriggerExit2D(Collider2D& other) {
  GameObject* o = &other.gameObject();
  std::erase_if(targets, [o](const Ref<GameObject>& t) { return t.get() == o; });
}

// Only the first collider the ray meets within 50 units decides: an obstacle blocks the shot,
// while no hit at all counts as a clear view.
bool Archer::FireRay2D(const GameObject& target) const {
  const Vec2 origin = transform().position().xy();
  const Vec2 direction = (target.transform.position().xy() - origin).Normalized();
  const RaycastHit2D hit = Physics2D::Raycast(origin, direction, 50.0f, layerMask);
  return !hit || !hit.collider->gameObject().CompareTag("Obstacle");
}

Routine Archer::ShootTargetsCRTN() {
  for (;;) {
    GameplayManager* gm = GameplayManager::Instance;
    if (!gm || gm->paused) {
      co_await WaitForEndOfFrame();
      continue;
    }
    // On a boss level, bosses touching the circle are also found by polling; the search through
    // targets keeps this scan from listing one twice.
    if (gm->levelInst && gm->levelInst->CompareTag("Boss level") && col) {
      for (auto& boss : gm->Bosses) {
        if (!boss) continue;
        const bool known = std::any_of(targets.begin(), targets.end(), [&](const Ref<GameObject>& t) { return t == boss; });
        if (known) continue;
        if (auto* bossCol = boss->GetComponent<Collider2D>(); bossCol && col->IsTouching(*bossCol)) targets.push_back(boss);
      }
    }
    if (targets.empty()) {
      co_await WaitForEndOfFrame();
      continue;
    }
    for (auto& t : targets) {
      if (t && FireRay2D(*t)) {
        Shoot(*t);
        break;
      }
    }
    // This wait follows even when no listed target was in view.
    co_await WaitForSeconds(GameResources::Get().ArcherFireRates[static_cast<std::size_t>(tower->archerLevel)]);
    co_await WaitForEndOfFrame();
  }
}

void Archer::Shoot(GameObject& target) {
  GameplayManager* gm = GameplayManager::Instance;
  GameObject* created = world().Instantiate(Arrow, gm->LevelContainer.get(), transform().position());
  if (!created) return;
  if (auto* arrow = created->GetComponent<::Arrow>()) arrow->target = &target;
  if (AudioManager::Instance) AudioManager::Instance->Play("bow");
}
