#include <gtest/gtest.h>

#include "helpers/DateConverter.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"

namespace {

struct DateConverterTest : ::testing::Test {
  void SetUp() override {
    Log::SetEcho(false);
    Clock::SetUtcOffset(TimeSpan(1, 0, 0));
  }
  void TearDown() override {
    Clock::SetUtcOffset(std::nullopt);
    Clock::FollowSystem();
    Log::SetEcho(true);
  }
  static bool Logged(const std::string& part) {
    for (const auto& line : Log::Lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(DateConverterTest, StampPadsDayButNotMonth) {
  const struct {
    DateTime time;
    const char* stamp;
  } cases[] = {
      {DateTime(2025, 1, 1, 9, 5, 3), "01.1.2025. 09.05.03"},
      {DateTime(2024, 3, 5, 14, 7, 9), "05.3.2024. 14.07.09"},
      {DateTime(2024, 12, 31, 23, 59, 59), "31.12.2024. 23.59.59"},
      {DateTime(1, 1, 1), "01.1.0001. 00.00.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateConverter::ToString(c.time), c.stamp);
    const auto back = DateConverter::Parse(c.stamp);
    ASSERT_TRUE(back) << c.stamp;
    EXPECT_EQ(*back, c.time) << c.stamp;
  }
}

TEST_F(DateConverterTest, NowStringReadsTheClock) {
  Clock::SetTicks(DateTime(2025, 1, 1, 9, 5, 3).Ticks());
  EXPECT_EQ(DateConverter::GetNowString(), "01.1.2025. 09.05.03");
}

TEST_F(DateConverterTest, ParseRefusesTextsOffThePattern) {
  for (const char* bad : {"", "1.1.2025. 09.05.03", "01.1.2025 09.05.03", "01.01.2025. 09.05.03x",
                          "01.123.2025. 09.05.03", "29.2.2025. 09.05.03", "01.13.2025. 09.05.03",
                          "01.1.2025. 24.00.00", "01.1.2025. 09.60.00", "01.1.25. 09.05.03",
                          "2025-01-01T09:05:03"})
    EXPECT_FALSE(DateConverter::Parse(bad)) << bad;
  EXPECT_TRUE(DateConverter::Parse("29.2.2024. 09.05.03"));   // a leap day
  EXPECT_TRUE(DateConverter::Parse("01.01.2025. 09.05.03"));  // a padded month still reads
}

TEST_F(DateConverterTest, XmlDateTimeCarriesTheLocalOffset) {
  const struct {
    DateTime time;
    const char* text;
  } cases[] = {
      {DateTime(), "0001-01-01T00:00:00"},
      {DateTime(2025, 1, 2, 10, 0, 0, 0, DateTimeKind::Local), "2025-01-02T10:00:00+01:00"},
      {DateTime(DateTime(2025, 1, 2, 10, 0, 0).Ticks() + 1234567, DateTimeKind::Local),
       "2025-01-02T10:00:00.1234567+01:00"},
      {DateTime(DateTime(2025, 1, 2, 10, 0, 0).Ticks() + 5000000, DateTimeKind::Local), "2025-01-02T10:00:00.5+01:00"},
      {DateTime(2025, 1, 2, 10, 0, 0, 0, DateTimeKind::Utc), "2025-01-02T10:00:00Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateConverter::ToXmlDateTime(c.time), c.text);
    const auto back = DateConverter::ParseXmlDateTime(c.text);
    ASSERT_TRUE(back) << c.text;
    // A UTC reading comes back as this zone's local reading of the same moment.
    EXPECT_EQ(back->Ticks(), c.time.Kind() == DateTimeKind::Utc ? c.time.ToLocalTime().Ticks() : c.time.Ticks())
        << c.text;
  }
}

TEST_F(DateConverterTest, XmlDateTimeFromAnotherZoneIsMovedToThisOne) {
  const auto read = DateConverter::ParseXmlDateTime("2025-01-02T10:00:00-03:30");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, DateTime(2025, 1, 2, 14, 30, 0));
  EXPECT_TRUE(DateConverter::ParseXmlDateTime("  2025-01-02T10:00:00  "));
  // The first minutes of year 1 in this zone (UTC+1) lie before year 1 in UTC, yet read back.
  const DateTime early(DateTime(1, 1, 1, 0, 20, 0).Ticks(), DateTimeKind::Local);
  EXPECT_EQ(DateConverter::ParseXmlDateTime(DateConverter::ToXmlDateTime(early)), early);
  for (const char* bad : {"", "2025-01-02", "2025-1-02T10:00:00", "2025-01-02T10:00:00+1:00", "2025-02-30T10:00:00",
                          "2025-01-02T10:00:00.", "2025-01-02T10:00:00+01:00junk"})
    EXPECT_FALSE(DateConverter::ParseXmlDateTime(bad)) << bad;
}

// A moment that this zone (UTC+1) reads before the calendar's first or after its last instant: the
// largest date-time as a client writes it and a device west of UTC rewrites it, or the smallest one
// written east of here. Both are read as the calendar's end, with a log line, never refused.
TEST_F(DateConverterTest, XmlDateTimeOffTheCalendarInThisZoneIsClampedToItsEnd) {
  struct Case {
    const char* text;
    std::int64_t ticks;
  } cases[] = {
      {"9999-12-31T23:59:59.9999999-03:30", DateTime::kMaxTicks},
      {"9999-12-31T23:59:59.9999999Z", DateTime::kMaxTicks},
      {"9999-12-31T23:30:00-14:00", DateTime::kMaxTicks},
      {"0001-01-01T00:00:00+02:00", 0},
      {"0001-01-01T00:59:59+14:00", 0},
  };
  for (const Case& c : cases) {
    Log::ClearLines();
    const auto read = DateConverter::ParseXmlDateTime(c.text);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(read->Ticks(), c.ticks) << c.text;
    EXPECT_TRUE(Logged("falls off the calendar")) << c.text;
  }
}

}  // namespace
