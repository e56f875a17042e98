#include <gtest/gtest.h>

#include "platform/render/Sprite.h"

namespace {

// A deferred sprite paints once, when its image or size is first needed, and is shared by name like
// any other; replacing a registered sprite is counted, so tables of sprites know to look again.
TEST(SpriteTest, DeferredSpritePaintsOnceWhenFirstNeeded) {
  int paintings = 0;
  const auto paint = [&paintings] {
    ++paintings;
    return Canvas(20, 10);
  };
  const auto sprite = Sprite::GetOrCreateDeferred("test_deferred", paint, {0.5f, 0.0f}, 10.0f);
  EXPECT_EQ(paintings, 0);
  EXPECT_EQ(Sprite::GetOrCreateDeferred("test_deferred", paint), sprite);
  EXPECT_EQ(Sprite::Find("test_deferred"), sprite);
  EXPECT_EQ(paintings, 0);

  EXPECT_EQ(sprite->worldSize(), Vec2(2.0f, 1.0f));
  EXPECT_EQ(sprite->image().width(), 20);
  EXPECT_EQ(sprite->pivot(), Vec2(0.5f, 0.0f));
  EXPECT_EQ(paintings, 1);
}

// Once the window has a sprite on the card it lets the pixels go: a painted sprite keeps its size and
// paints the same image again when asked; one made from a finished image cannot, so it keeps it.
TEST(SpriteTest, LettingTheImageGoRepaintsOnlyWhatCanBePainted) {
  int paintings = 0;
  const Canvas look(6, 3, Color{1, 0, 0, 1});
  const Sprite painted("test_let_go", [&] {
    ++paintings;
    return look;
  }, {0.5f, 0.5f}, 3.0f);
  painted.LetImageGo();  // nothing painted yet: nothing to let go, nothing painted
  EXPECT_EQ(paintings, 0);
  EXPECT_EQ(painted.image().rgba(), look.rgba());
  painted.LetImageGo();
  EXPECT_EQ(painted.worldSize(), Vec2(2.0f, 1.0f));
  EXPECT_EQ(painted.pixelSize(), Vec2(6.0f, 3.0f));
  EXPECT_EQ(paintings, 1);
  EXPECT_EQ(painted.image().rgba(), look.rgba());
  EXPECT_EQ(paintings, 2);

  const Sprite finished("test_kept", look);
  finished.LetImageGo();
  EXPECT_EQ(finished.image().rgba(), look.rgba());
}

TEST(SpriteTest, OnlyReplacingARegisteredSpriteCounts) {
  const std::uint64_t before = Sprite::Replacements();
  Sprite::Add("test_replaced", Canvas(2, 2));
  EXPECT_EQ(Sprite::Replacements(), before);
  Sprite::Add("test_replaced", Canvas(4, 4));
  EXPECT_EQ(Sprite::Replacements(), before + 1);
  EXPECT_EQ(Sprite::Find("test_replaced")->image().width(), 4);
}

}  // namespace
