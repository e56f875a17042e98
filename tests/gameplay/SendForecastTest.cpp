#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>

#include "BattleFixture.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/SendForecast.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "navigation/Grid.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

// One stream on a shipped level: from the level's `source`-th child onto its `target`-th, `after`
// seconds into the battle, and what the battle then did.
struct Send {
  int level;  // 0-based
  int source;
  int target;
  float after;
  bool takes;
  // A stream already running when the send starts, halfway through the wait, if any: from the level's
  // `from`-th child onto its `onto`-th.
  int from = -1;
  int onto = -1;
  bool half = false;  // half its garrison instead of a stream
};

std::ostream& operator<<(std::ostream& out, const Send& s) {
  out << "level " << s.level + 1 << ", tower " << s.source << " onto " << s.target << " after " << s.after << " s";
  if (s.from >= 0) out << " while " << s.from << (s.half ? " sends half onto " : " streams onto ") << s.onto;
  return out;
}

struct SendForecastTest : BattleFixture, ::testing::WithParamInterface<Send> {
  SendForecast::Pace Pace() const {
    return {content->tunables.unit.moveTime, content->tunables.arrow.moveTime, kStep};
  }

  // What the stream of the garrison the source has now did: how many of those soldiers went into the
  // target, what stood against them (the garrison plus the soldiers already in, until the tower fell
  // or the last one was in), and whether the player holds the place afterwards.
  struct Outcome {
    int arrived = 0;
    int defenders = 0;
    bool taken = false;
  };
  // Defenders are counted until `until` seconds after the release too, when the last soldier falls on
  // the way before that.
  Outcome Stream(Tower& source, Tower& target, float until) {
    const int soldiers = source.unitCount;
    const Vec3 at = target.transform().position();
    const float entry = target.GetComponent<CircleCollider2D>()->radius * target.transform().lossyScale().x;
    source.DeployAllUnits(target.gameObject());
    struct Watched {
      Ref<Unit> unit;
      Vec3 last;
      bool dead = false;
      bool done = false;
    };
    std::map<const void*, Watched> watched;
    Outcome outcome;
    int resolved = 0;
    bool fell = false;
    for (int frame = 0; frame < 30 * 60 && (resolved < soldiers || (frame + 1) * kStep < until); ++frame) {
      Frames(1);
      for (const auto& seen : SentBy(source.id)) {
        if (watched.size() >= static_cast<std::size_t>(soldiers) && !watched.contains(seen.life.get())) continue;
        Watched& w = watched[seen.life.get()];
        if (!w.unit && !w.done && seen.unit) w.unit = seen.unit;
        if (w.done) continue;
        if (w.unit) {
          w.last = w.unit->transform().position();
          w.dead = w.dead || w.unit->dead;
          continue;
        }
        w.done = true;
        ++resolved;
        if (!w.dead && Vec2::Distance(w.last.xy(), at.xy()) <= entry + 0.15f) ++outcome.arrived;
      }
      // The tower standing at the place: the target, or the enemy's that took it meanwhile.
      if (fell) continue;
      const Tower* standing = At(at);
      if (standing && !standing->isFriendly) {
        outcome.defenders = standing->unitCount + outcome.arrived;
      } else if (standing) {
        fell = true;
        outcome.defenders = outcome.arrived - 1;
      }
    }
    EXPECT_EQ(resolved, soldiers) << "every soldier of the stream has gone in or died";
    const Tower* standing = At(at);
    outcome.taken = standing && standing->isFriendly;
    return outcome;
  }
  const Tower* At(Vec3 at) const {
    for (GameObject* child : Level().children())
      if (child->activeSelf() && Vec3::Distance(child->transform.position(), at) < 1e-3f)
        if (const Tower* tower = child->GetComponent<Tower>()) return tower;
    return nullptr;
  }
};

TEST_P(SendForecastTest, TheForecastIsWhatTheStreamThenDoes) {
  const Send send = GetParam();
  // The shipped layout, with the enemy holding still: its own decisions come later than any forecast
  // can know, so only the streams the table starts run.
  LevelFile level = content->phone.regular.at(static_cast<std::size_t>(send.level));
  for (auto& tower : level.towers)
    if (tower.side == LevelFile::Side::Enemy) tower.canAttack = false;
  PlayLevel(level);
  Tower& source = TowerAt(send.source);
  Tower& target = TowerAt(send.target);
  if (send.from >= 0) {
    Seconds(send.after / 2);
    if (send.half) TowerAt(send.from).DeployUnits(TowerAt(send.onto).gameObject());
    else TowerAt(send.from).DeployAllUnits(TowerAt(send.onto).gameObject());
    Seconds(send.after / 2);
  } else {
    Seconds(send.after);
  }
  ASSERT_TRUE(source.isFriendly) << send;
  const int hits = gm().grid->CacheHits(), misses = gm().grid->CacheMisses();
  const std::optional<SendForecast::Result> forecast = SendForecast::Of(source, target, Pace());
  ASSERT_TRUE(forecast) << send;
  EXPECT_EQ(gm().grid->CacheHits(), hits) << "looking ahead leaves the path counts alone";
  EXPECT_EQ(gm().grid->CacheMisses(), misses);

  const Outcome outcome = Stream(source, target, forecast->lastArrival);
  EXPECT_EQ(outcome.taken, send.takes) << send << ": the shipped level plays this way";
  EXPECT_EQ(forecast->takes, outcome.taken) << send;
  EXPECT_NEAR(forecast->arriving, outcome.arrived, 1) << send;
  EXPECT_NEAR(forecast->defenders, outcome.defenders, 1) << send;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SendForecastTest,
                         ::testing::Values(Send{0, 0, 1, 0.0f, true},     // the first neutral tower
                                           Send{0, 0, 2, 0.0f, false},    // straight at the enemy, who produces meanwhile
                                           Send{1, 0, 2, 3.0f, true},     // a neutral tower off to the side
                                           Send{3, 0, 3, 6.0f, true},     // a big neutral garrison far away
                                           Send{4, 0, 2, 8.0f, true},     // a neutral tower with an archer
                                           Send{6, 0, 1, 0.0f, true},     // round the walls
                                           Send{7, 0, 3, 10.0f, true},    // past an archer onto its tower
                                           Send{9, 0, 4, 5.0f, false},    // onto a neutral tower with an archer, too early
                                           // With a stream already on its way: the player's own onto the target,
                                           Send{8, 0, 4, 4.0f, true, 1, 4},
                                           // half the enemy's garrison walking onto the neutral target,
                                           Send{0, 0, 1, 4.0f, true, 2, 1, true},
                                           // the enemy target's own away from it, onto the player.
                                           Send{0, 0, 2, 6.0f, false, 2, 0}));

}  // namespace
