/*
 * Encodes profiles to the binary save format and decodes them again, checking that values survive
 * and that a damaged record yields no profile but an error text naming the cause. Bytes after a
 * complete record are ignored, while a record that is itself too short is refused.
 */
#include "ProfileFixture.h"

namespace {

struct ProfileBinaryTest : ProfileFixture {};

TEST_F(ProfileBinaryTest, RoundTripsEveryValue) {
  Profile zero;  // no lists, no texts, the zero date
  Profile withEmptyText;
  withEmptyText.Email = "";
  withEmptyText.LastPlayed = "";
  for (const Profile& original : {XmlSaver::CreateEmptyProfile("empty"), Sample(), zero, withEmptyText}) {
    const auto decoded = ProfileBinary::Decode(ProfileBinary::Encode(original));
    ASSERT_TRUE(decoded.profile) << decoded.error;
    EXPECT_EQ(decoded.profile->Differences(original), std::vector<std::string>{});
    // Kind is compared on its own, so a record that kept the ticks but lost local or UTC fails
    // here.
    EXPECT_EQ(decoded.profile->TimeToUnlockBarracs.Kind(), original.TimeToUnlockBarracs.Kind());
  }
  // A missing text and an empty one are different values and must stay so.
  EXPECT_FALSE(ProfileBinary::Decode(ProfileBinary::Encode(zero)).profile->Email);
  EXPECT_EQ(ProfileBinary::Decode(ProfileBinary::Encode(withEmptyText)).profile->Email, "");
}

TEST_F(ProfileBinaryTest, StartsWithMarkerAndVersionAndIgnoresWhatFollowsTheRecord) {
  const std::string bytes = ProfileBinary::Encode(Sample());
  // The length is given because the literal ends in a zero byte: four marker bytes, then the
  // version, low byte first.
  EXPECT_EQ(bytes.substr(0, 6), std::string("THPF\x01\x00", 6));
  const auto decoded = ProfileBinary::Decode(bytes + "left over from a longer record");
  ASSERT_TRUE(decoded.profile) << decoded.error;
  EXPECT_EQ(*decoded.profile, Sample());
}

TEST_F(ProfileBinaryTest, EveryCutAndEveryFlippedBitIsRefused) {
  const std::string bytes = ProfileBinary::Encode(Sample());
  for (std::size_t length = 0; length < bytes.size(); ++length)
    EXPECT_FALSE(ProfileBinary::Decode(bytes.substr(0, length)).profile) << "cut at " << length;
  // Bit 35, for example, is bit 3 of byte 4.
  for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
    std::string flipped = bytes;
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    EXPECT_FALSE(ProfileBinary::Decode(flipped).profile) << "bit " << bit;
  }
}

TEST_F(ProfileBinaryTest, ReasonsNameWhatIsWrong) {
  std::string newer = ProfileBinary::Encode(Sample());
  newer[4] = 2;
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "marker"},
      {"<?xml version=\"1.0\"?><Profile/>", "marker"},
      {newer, "version 2"},
      {ProfileBinary::Encode(Sample()).substr(0, 40), "cut short"},
  };
  for (const auto& c : cases) {
    const auto decoded = ProfileBinary::Decode(c.bytes);
    EXPECT_FALSE(decoded.profile);
    EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
  }
}

}  // namespace
