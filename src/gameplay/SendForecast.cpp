#include "gameplay/SendForecast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gameplay/Archer.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "gameplay/UnitCounter.h"
#include "navigation/Grid.h"
#include "persistence/GameResources.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/ui/Image.h"

namespace {

enum class Side { Friendly, Enemy, Neutral };

Side SideOf(const Tower& tower) {
  if (tower.gameObject().CompareTag("Friendly tower")) return Side::Friendly;
  if (tower.gameObject().CompareTag("Enemy tower")) return Side::Enemy;
  return Side::Neutral;
}

// A wait of `seconds` resumes on the first frame by which that much game time has gone by.
float FrameRounded(float seconds, float frame) {
  if (frame <= 0.0f) return seconds;
  return std::ceil(seconds / frame - 1e-3f) * frame;
}

float WorldRadius(const CircleCollider2D& col) {
  const Vec3 scale = col.transform().lossyScale();
  return col.radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

// One soldier's walk to the target: the nodes it walks, and the index of the first node at which it is
// inside the target's entry circle (where the tower takes it in).
struct Walk {
  std::vector<Vec3> nodes;
  std::size_t entryNode = 0;
  float step = 0.0f;
  float Arrival(std::size_t from = 0) const {
    return static_cast<float>(entryNode > from ? entryNode - from : 0) * step;
  }
};

std::optional<Walk> WalkTo(std::vector<Vec3> nodes, Vec3 target, float entryRadius, float step) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (Vec2::Distance(nodes[i].xy(), target.xy()) <= entryRadius) return Walk{std::move(nodes), i, step};
  return std::nullopt;
}

// Something that changes the target's garrison at a moment from now: a soldier of a side arriving, a
// soldier of the target's own stream leaving, or a produced one.
struct Change {
  enum class Kind { Ours, Arrival, Leaving } kind;
  float at = 0.0f;
  Side side = Side::Neutral;
};

// Which of the source's soldiers the archers on the way shoot before they are in. Each archer shoots
// the first soldier in its range, at its level's fire rate; the arrow flies `flight` seconds and only
// kills a soldier not yet in the tower.
std::vector<bool> ShotDown(const GameplayManager& gm, const Walk& walk, int soldiers, float interval,
                           const SendForecast::Pace& pace) {
  std::vector<bool> shot(static_cast<std::size_t>(soldiers), false);
  const GameResources* res = GameResources::Instance;
  if (!res) return shot;
  std::vector<const Tower*> towers;
  for (const auto& t : gm.EnemyTowersTwr)
    if (t) towers.push_back(t.get());
  for (const auto& obj : gm.NeutralTowersObj)
    if (obj)
      if (const Tower* t = obj->GetComponent<Tower>()) towers.push_back(t);
  const float arrival = walk.Arrival();
  for (const Tower* tower : towers) {
    const Archer* archer = tower->Archer.get();
    if (!archer || !archer->col || tower->archerLevel <= 0 ||
        static_cast<std::size_t>(tower->archerLevel) >= res->ArcherFireRates.size())
      continue;
    const Vec2 at = archer->transform().position().xy();
    const float range = WorldRadius(*archer->col);
    // When one soldier is inside the range, from the release of its own departure.
    float in = -1.0f, out = arrival;
    for (std::size_t i = 0; i <= walk.entryNode; ++i) {
      const bool inside = Vec2::Distance(walk.nodes[i].xy(), at) <= range;
      const float t = static_cast<float>(i) * walk.step;
      if (inside && in < 0.0f) in = t;
      if (!inside && in >= 0.0f) {
        out = t;
        break;
      }
    }
    if (in < 0.0f) continue;
    const float rate = res->ArcherFireRates[static_cast<std::size_t>(tower->archerLevel)];
    float shotAt = in;
    for (;;) {
      int aimed = -1;
      float nextIn = -1.0f;
      for (int k = 0; k < soldiers; ++k) {
        if (shot[static_cast<std::size_t>(k)]) continue;
        const float leaves = static_cast<float>(k) * interval;
        if (shotAt >= leaves + in && shotAt < leaves + out) {
          aimed = k;
          break;
        }
        if (leaves + in > shotAt) {
          nextIn = leaves + in;
          break;
        }
      }
      if (aimed < 0) {
        if (nextIn < 0.0f) break;
        shotAt = nextIn;  // the archer waits for the next soldier to come into range
        continue;
      }
      if (shotAt + pace.arrowFlight < static_cast<float>(aimed) * interval + arrival) shot[static_cast<std::size_t>(aimed)] = true;
      shotAt += FrameRounded(rate, pace.frameSeconds) + pace.frameSeconds;
    }
  }
  return shot;
}

}  // namespace

std::optional<SendForecast::Result> SendForecast::Of(const Tower& source, const Tower& target, const Pace& pace) {
  GameplayManager* gm = GameplayManager::Instance;
  const GameResources* res = GameResources::Instance;
  if (!gm || !gm->grid || !res || source.unitCount <= 0 || &source == &target) return std::nullopt;
  const auto* entry = target.gameObject().GetComponent<CircleCollider2D>();
  const float entryRadius = entry ? WorldRadius(*entry) : 0.0f;
  const float step = Unit::StepSeconds(pace.unitMoveTime, pace.frameSeconds);
  const Vec3 targetAt = target.transform().position();
  // The path a soldier leaving `tower` for the target is given, as Tower::SendUnit asks for it.
  auto walkFrom = [&](const Tower& tower) {
    const Vec3 leaves = tower.transform().position() + tower.unitDeployOffset;
    return WalkTo(gm->grid->PeekPath(leaves, targetAt), targetAt, entryRadius, step);
  };
  const std::optional<Walk> walk = walkFrom(source);
  if (!walk) return std::nullopt;

  Result result;
  const Side targetSide = SideOf(target);
  const int soldiers = source.unitCount;
  const float interval = FrameRounded(source.deployRate, pace.frameSeconds);
  // A soldier is inside the entry circle the frame after it stepped in; the contact comes with the
  // next physics step.
  const float enters = walk->Arrival() + pace.frameSeconds;
  const std::vector<bool> shot = ShotDown(*gm, *walk, soldiers, interval, pace);
  std::vector<Change> changes;
  for (int k = 0; k < soldiers; ++k) {
    if (shot[static_cast<std::size_t>(k)]) continue;
    ++result.arriving;
    changes.push_back({Change::Kind::Ours, static_cast<float>(k) * interval + enters, Side::Friendly});
  }
  result.lastArrival = changes.empty() ? enters : changes.back().at;
  if (targetSide == Side::Friendly) {
    result.reinforces = result.takes = true;
    result.defenders = target.unitCount;
    return result;
  }

  // Soldiers of every side already walking to the target, and those still to leave on the streams aimed at it.
  if (gm->UnitContainer) {
    for (GameObject* child : gm->UnitContainer->children()) {
      const Unit* unit = child ? child->GetComponent<Unit>() : nullptr;
      if (!unit || unit->dead || unit->attacking || unit->path.empty() || unit->homeTower == source.id) continue;
      const std::optional<Walk> rest = WalkTo(unit->path, targetAt, entryRadius, step);
      if (!rest || Vec2::Distance(unit->path.back().xy(), targetAt.xy()) > entryRadius) continue;
      std::size_t nearest = 0;
      for (std::size_t i = 1; i < rest->nodes.size(); ++i)
        if (Vec3::Distance(rest->nodes[i], child->transform.position()) < Vec3::Distance(rest->nodes[nearest], child->transform.position())) nearest = i;
      const Side side = child->CompareTag("Friendly unit") ? Side::Friendly : Side::Enemy;
      changes.push_back({Change::Kind::Arrival, rest->Arrival(nearest) + pace.frameSeconds, side});
    }
  }
  auto streamsOf = [&](const std::vector<Ref<Tower>>& towers, Side side) {
    for (const auto& tower : towers) {
      if (!tower || tower.get() == &source || tower.get() == &target) continue;
      const auto pair = gm->TowersAndTargets.find(tower->id);
      if (pair == gm->TowersAndTargets.end() || pair->second != target.id) continue;
      const std::optional<Walk> theirs = walkFrom(*tower);
      if (!theirs) continue;
      const float every = FrameRounded(tower->deployRate, pace.frameSeconds);
      for (int k = 1; k <= tower->unitCount; ++k)
        changes.push_back({Change::Kind::Arrival, static_cast<float>(k) * every + theirs->Arrival() + pace.frameSeconds, side});
    }
  };
  streamsOf(gm->FriendTowersTwr, Side::Friendly);
  streamsOf(gm->EnemyTowersTwr, Side::Enemy);
  // The target's own stream away from it thins its garrison, one soldier a deploy interval. A stream
  // onto the source walks the same way back: each of its soldiers, already out or still to leave,
  // meets one of the source's and both fall.
  const auto targetPair = gm->TowersAndTargets.find(target.id);
  const bool towardUs = targetPair != gm->TowersAndTargets.end() && targetPair->second == source.id;
  int fights = 0;
  if (towardUs && gm->UnitContainer)
    for (GameObject* child : gm->UnitContainer->children())
      if (const Unit* unit = child ? child->GetComponent<Unit>() : nullptr; unit && !unit->dead && unit->homeTower == target.id) ++fights;
  if (targetPair != gm->TowersAndTargets.end()) {
    // A soldier at every interval, production included, until the garrison runs out.
    const float every = FrameRounded(target.deployRate, pace.frameSeconds);
    for (float at = every; at < result.lastArrival; at += every) changes.push_back({Change::Kind::Leaving, at, targetSide});
  }
  std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.at < b.at; });

  // Play the changes through the tower's entry rule, with production running between them as the
  // production routine runs it: a produced soldier one genRate after a cycle that began below capacity.
  Side side = targetSide;
  int garrison = target.unitCount;
  int level = target.towerLevel;
  bool producing = side != Side::Neutral && static_cast<bool>(target.GenUnitsCRTN);
  float genRate = target.genRate;
  float nextCycleEnd = genRate;
  bool cycleProduces = garrison < target.Capacity();
  if (producing && cycleProduces && target.unitCounter && target.unitCounter->UnitFill)
    nextCycleEnd = std::max(0.0f, 1.0f - target.unitCounter->UnitFill->fillAmount) * genRate;
  auto capacity = [&] { return res->UnitCap[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(res->UnitCap.size()) - 1))]; };
  int oursIn = 0;
  bool streaming = true;
  for (const Change& change : changes) {
    while (producing && nextCycleEnd <= change.at) {
      if (cycleProduces) ++garrison;
      cycleProduces = garrison < capacity();
      nextCycleEnd += FrameRounded(genRate, pace.frameSeconds);
    }
    if (change.kind == Change::Kind::Leaving) {
      // The stream ends at the first soldier it finds no garrison for.
      streaming = streaming && side == targetSide && garrison > 0;
      if (streaming) {
        --garrison;
        if (towardUs) ++fights;
      }
      continue;
    }
    if (change.kind == Change::Kind::Ours && fights > 0) {
      --fights;
      --result.arriving;
      continue;
    }
    const bool same = change.side == side && side != Side::Neutral;
    garrison += same ? 1 : -1;
    if (change.kind == Change::Kind::Ours) ++oursIn;
    if (garrison >= 0) continue;
    // Taken: by the player, which ends the forecast, or by the enemy, whose fresh tower starts with no
    // garrison and produces from now on.
    if (change.side == Side::Friendly) {
      result.takes = true;
      result.defenders = garrison + oursIn;
      return result;
    }
    side = change.side;
    garrison = 0;
    level = 0;
    producing = true;
    genRate = res->UnitGenRates.empty() ? genRate : res->UnitGenRates[0];
    cycleProduces = true;
    nextCycleEnd = change.at + genRate;
  }
  result.defenders = garrison + oursIn;
  return result;
}
