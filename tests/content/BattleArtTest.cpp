/*
 * Checks the painted sprites of the battle against a name list written by hand, so that dropping,
 * renaming or rescaling a picture fails here. DocumentedNames builds that list, and the first test
 * compares it both ways with what BattleArt offers. The later tests look at pixels: images become
 * masks of opaque pixels, and Overlap turns two masks into one number that tells whether two
 * shapes differ. The fixture clears the shared log before each test, because some tests count its
 * lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/BattleArt.h"
#include "platform/core/Log.h"

namespace {

// These words are pasted into sprite names, and their order is also the order of the masks
// compared per side further down.
const std::vector<std::string> kSides{"friendly", "enemy", "neutral"};

// The name to look up, with the pivot and scale the sprite must report for it.
struct Expected {
  std::string name;
  Vec2 pivot;
  float pixelsPerUnit;
};

// Every name the battle asks for, written out here rather than taken from BattleArt::Names().
std::vector<Expected> DocumentedNames() {
  // Pivots are fractions of the image with y running up from the bottom, whereas canvas rows count
  // down from the top. Feet at 0.1 therefore lie at nine tenths of the height in rows.
  const Vec2 centre{0.5f, 0.5f}, top{0.5f, 1.0f}, feet{0.5f, 0.1f};
  std::vector<Expected> names;
  for (const auto& side : kSides) {
    names.push_back({"tower_body_" + side, centre, 100});
    names.push_back({"emblem_" + side, centre, 100});
  }
  for (const char* name : {"tower_base", "tower_up1", "tower_up2", "shield_1", "shield_2", "archer_1", "archer_2",
                           "selection", "ruin_tower", "ruin_base", "obstacle_rock", "obstacle_tree", "obstacle_wall",
                           "arrow"})
    names.push_back({name, centre, 100});
  names.push_back({"range_ring", centre, 64});
  names.push_back({"ring", centre, 64});
  names.push_back({"spark", centre, 64});
  names.push_back({"stream_dot", centre, 100});
  names.push_back({"drag_head", top, 100});
  names.push_back({"drag_shaft", top, 100});
  // Raising kGroundLooks past 4 would make ground_4 a real name, which the unknown-name test below
  // expects to be refused. The same holds for kWalkFrames and walk_4.
  for (int n = 0; n < BattleArt::kGroundLooks; ++n) names.push_back({"ground_" + std::to_string(n), centre, 100});
  const std::vector<std::pair<std::string, int>> poses{{"walk", BattleArt::kWalkFrames},
                                                       {"idle", 1},
                                                       {"strike", BattleArt::kStrikeFrames},
                                                       {"death", BattleArt::kDeathFrames}};
  // Gives names such as soldier_enemy_idle_0. Frames count from 0, so the last valid number is one
  // less than the frame count.
  for (const auto& side : kSides)
    for (const auto& [pose, frames] : poses)
      for (int f = 0; f < frames; ++f)
        names.push_back({"soldier_" + side + "_" + pose + "_" + std::to_string(f), feet, 190});
  return names;
}

// Flattens the image row by row, so pixel (x, y) lands at y * width + x and two masks can be
// compared only if their images have the same size. An alpha of exactly 0.5 counts as clear.
std::vector<bool> AlphaMask(const Canvas& image) {
  std::vector<bool> mask;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) mask.push_back(image.GetPixel(x, y).a > 0.5f);
  return mask;
}

// Intersection over union of two same-sized masks: 1 for identical shapes.
float Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  // The loop runs over the length of a and indexes b with it, so b must not be shorter. Two shapes
  // of 100 pixels that share 90 give 90 / 110, about 0.82.
  int both = 0, either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  // Two masks without an opaque pixel count as identical, which also avoids dividing by zero.
  return either == 0 ? 1.0f : static_cast<float>(both) / static_cast<float>(either);
}

int OpaquePixels(const Canvas& image) {
  const auto mask = AlphaMask(image);
  return static_cast<int>(std::count(mask.begin(), mask.end(), true));
}

// The first and last rows holding an opaque pixel.
std::pair<int, int> OpaqueRows(const Canvas& image) {
  // Both stay -1 when no pixel is opaque. Row 0 is the top, so the first row is the highest point
  // of the drawing and the last row the lowest.
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.GetPixel(x, y).a > 0.5f) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

class BattleArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests provoke errors on purpose; with the echo off they do not clutter the test output.
    // TearDown turns it back on because the setting outlives the fixture.
    Log::SetEcho(false);
    Log::ClearLines();
  }
  void TearDown() override { Log::SetEcho(true); }
};

TEST_F(BattleArtTest, EveryDocumentedNamePaintsAVisibleSpriteWithItsPivotAndScale) {
  const auto documented = DocumentedNames();
  std::set<std::string> listed;
  for (const auto& name : BattleArt::Names()) listed.insert(name);
  // A set drops repeats, so equal sizes together with the contains check for each documented name
  // rule out both missing and extra names.
  EXPECT_EQ(listed.size(), documented.size());
  for (const Expected& e : documented) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(listed.contains(e.name));
    const auto sprite = BattleArt::Get(e.name);
    // Has to stop the test here, since the lines below dereference the sprite.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), e.name);
    EXPECT_FALSE(sprite->image().empty());
    EXPECT_GT(OpaquePixels(sprite->image()), 20);
    EXPECT_EQ(sprite->pivot(), e.pivot);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), e.pixelsPerUnit);
  }
  // Looking up a valid name must not log anything, not even a warning.
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(BattleArtTest, SizesOtherCodeScalesBy) {
  const Vec2 body = BattleArt::Get("tower_body_friendly")->worldSize();
  EXPECT_FLOAT_EQ(body.x, 1.1f);
  EXPECT_FLOAT_EQ(body.y, 1.5f);
  // Upgrade layers lie exactly over the body.
  for (const char* layer : {"tower_body_enemy", "tower_body_neutral", "tower_up1", "tower_up2", "shield_1", "shield_2",
                            "archer_1", "archer_2"}) {
    SCOPED_TRACE(layer);
    // Compared exactly rather than approximately, as a layer of another size would no longer line
    // up with the body.
    EXPECT_EQ(BattleArt::Get(layer)->worldSize(), body);
  }
  // A ring's scale is its radius; the drag shaft's y scale is its length.
  EXPECT_EQ(BattleArt::Get("range_ring")->worldSize(), Vec2(2, 2));
  EXPECT_FLOAT_EQ(BattleArt::Get("drag_shaft")->worldSize().y, 1.0f);
  EXPECT_FLOAT_EQ(BattleArt::Get("ground_0")->worldSize().x, 0.64f);
  EXPECT_FLOAT_EQ(BattleArt::Get("ground_0")->worldSize().y, 0.64f);
}

TEST_F(BattleArtTest, UnknownNamesGiveNoSpriteAndAnErrorLine) {
  for (const char* name : {"", "tower_body_purple", "tower_body_", "soldier_friendly_walk_4", "soldier_enemy_idle_1",
                           "soldier_friendly_dance_0", "soldier_friendly", "ground_4", "ground_x", "arrows"}) {
    SCOPED_TRACE(name);
    // Cleared for each name, so the count below belongs to this name alone.
    Log::ClearLines();
    EXPECT_EQ(BattleArt::Get(name), nullptr);
    EXPECT_TRUE(BattleArt::PaintImage(name).empty());
    // Get and PaintImage have both been asked by now, yet a single line is allowed between them.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, Log::Level::Error);
    EXPECT_EQ(Log::Lines()[0].text, "No battle art named \"" + std::string(name) + "\"");
  }
}

TEST_F(BattleArtTest, SidesDifferInShapeNotOnlyInColour) {
  // Compared without colour: the opaque pixels alone must tell each pair of sides apart.
  for (const std::string prefix : {"emblem_", "tower_body_", "soldier_%_idle_0", "soldier_%_walk_1"}) {
    std::vector<std::vector<bool>> masks;
    for (const auto& side : kSides) {
      std::string name = prefix;
      // A pattern with a % gets the side in its place, as soldier_enemy_idle_0; one without gets
      // it at the end, as emblem_enemy.
      if (const auto at = name.find('%'); at != std::string::npos) name.replace(at, 1, side);
      else name += side;
      masks.push_back(AlphaMask(BattleArt::Get(name)->image()));
    }
    for (std::size_t a = 0; a < masks.size(); ++a)
      for (std::size_t b = a + 1; b < masks.size(); ++b) {
        SCOPED_TRACE(prefix + " " + kSides[a] + " vs " + kSides[b]);
        // Emblems must differ in more than a tenth of their joint area. Bodies and soldiers share
        // most of their outline, so half a percent is enough: of 10000 joint pixels, more than 50
        // must belong to one side only.
        EXPECT_LT(Overlap(masks[a], masks[b]), prefix == "emblem_" ? 0.9f : 0.995f);
      }
  }
}

TEST_F(BattleArtTest, SoldierFramesMove) {
  for (const auto& side : kSides) {
    SCOPED_TRACE(side);
    auto mask = [&](const std::string& pose, int frame) {
      return AlphaMask(BattleArt::Get("soldier_" + side + "_" + pose + "_" + std::to_string(frame))->image());
    };
    // Each frame of a pose is a different drawing.
    for (const auto& [pose, frames] : std::vector<std::pair<std::string, int>>{
             {"walk", BattleArt::kWalkFrames}, {"strike", BattleArt::kStrikeFrames}, {"death", BattleArt::kDeathFrames}})
      for (int f = 1; f < frames; ++f) EXPECT_LT(Overlap(mask(pose, f - 1), mask(pose, f)), 0.95f) << pose << " " << f;
    // Standing, the feet are on the pivot (10% up from the bottom); dead, the body lies low.
    const Canvas& idle = BattleArt::Get("soldier_" + side + "_idle_0")->image();
    const Canvas& dead = BattleArt::Get("soldier_" + side + "_death_" + std::to_string(BattleArt::kDeathFrames - 1))->image();
    // For an image 100 rows high this is row 90, and the lowest opaque row may be up to 3 rows
    // off.
    const float feet = static_cast<float>(idle.height()) * 0.9f;
    EXPECT_NEAR(static_cast<float>(OpaqueRows(idle).second), feet, 3.0f);
    // Rows grow downwards, so a larger first row means a lower top: the fallen body must start
    // more than a quarter of the image below the standing head.
    EXPECT_GT(OpaqueRows(dead).first, OpaqueRows(idle).first + idle.height() / 4);
  }
}

TEST_F(BattleArtTest, TintableAndPivotedArt) {
  // The UI ring is pure white so the game can colour it.
  const Canvas& ring = BattleArt::Get("ring")->image();
  // Takes in every pixel with any alpha at all, because a dark fringe on the soft edges would show
  // once the ring is tinted. The assertion stops at the first bad pixel instead of reporting each
  // one.
  for (int y = 0; y < ring.height(); ++y)
    for (int x = 0; x < ring.width(); ++x)
      if (ring.GetPixel(x, y).a > 0) {
        const Color c = ring.GetPixel(x, y);
        ASSERT_GT(std::min({c.r, c.g, c.b}), 0.99f) << x << "," << y;
      }
  // The drag head's tip sits on its pivot, the top centre.
  const Canvas& head = BattleArt::Get("drag_head")->image();
  EXPECT_EQ(OpaqueRows(head).first, 0);
  EXPECT_GT(head.GetPixel(head.width() / 2, 2).a, 0.5f);
  // The clear corner beside the opaque middle shows that the head narrows to a tip rather than
  // filling its width.
  EXPECT_EQ(head.GetPixel(2, 2).a, 0.0f);
  // The shaft repeats along its length so stretching it shows no ends.
  const Canvas& shaft = BattleArt::Get("drag_shaft")->image();
  // Each column must have the same colour in its top, middle and bottom rows.
  for (int x = 0; x < shaft.width(); ++x) {
    EXPECT_EQ(shaft.GetPixel(x, 0), shaft.GetPixel(x, shaft.height() / 2)) << x;
    EXPECT_EQ(shaft.GetPixel(x, shaft.height() - 1), shaft.GetPixel(x, shaft.height() / 2)) << x;
  }
  // The arrow points along +x: its tip is at the right end, halfway up.
  const Canvas& arrow = BattleArt::Get("arrow")->image();
  EXPECT_GT(arrow.GetPixel(arrow.width() - 2, arrow.height() / 2).a, 0.5f);
  // The same column is clear at the top edge, so the right end is a point and not a full-height
  // block.
  EXPECT_EQ(arrow.GetPixel(arrow.width() - 2, 0).a, 0.0f);
}

}  // namespace
