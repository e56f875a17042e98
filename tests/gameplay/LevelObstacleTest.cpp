/*
 * Checks that an obstacle picks its sprite by the clock's tick, and what happens when it has none
 * to pick from. Make creates an obstacle, and the frame that follows lets it choose.
 */
#include <gtest/gtest.h>

#include <set>

#include "BattleFixture.h"
#include "content/BattleTemplates.h"
#include "gameplay/LevelObstacle.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace {

struct LevelObstacleTest : BattleFixture {
  void TearDown() override {
    BattleFixture::TearDown();
    // The clock is shared by the whole process, so fixed ticks would leak into later tests.
    Clock::FollowSystem();
  }
  LevelObstacle& Make() {
    GameObject* o = world->Instantiate(BattleTemplates::kObstacle, nullptr, {});
    return *o->GetComponent<LevelObstacle>();
  }
};

TEST_F(LevelObstacleTest, ObstaclesMadeInTheSameTickShareALookAndOtherTicksPickOthers) {
  std::set<const Sprite*> looks;
  for (int tick = 1; tick <= 40; ++tick) {
    Clock::SetTicks(tick * 7919);
    LevelObstacle& a = Make();
    LevelObstacle& b = Make();
    Frames(1);
    // Two missing sprites would compare equal below, so a sprite has to be present first.
    ASSERT_TRUE(a.sr->sprite);
    EXPECT_EQ(a.sr->sprite, b.sr->sprite) << "tick " << tick;
    looks.insert(a.sr->sprite.get());
  }
  EXPECT_EQ(looks.size(), 3u) << "every look turns up";
}

TEST_F(LevelObstacleTest, AnObstacleWithoutLooksIsReportedAndKeepsItsSprite) {
  LevelObstacle& o = Make();
  // Cleared before the first frame, while the choice is still to be made.
  o.sprites.clear();
  const auto before = o.sr->sprite;
  Frames(1);
  EXPECT_EQ(o.sr->sprite, before);
  EXPECT_TRUE(LoggedStartingWith("Obstacle"));
}

}  // namespace
