/*
 * Checks the analytics services that append events to a file in the data folder, one JSON object
 * per line, and also keep them in memory. The tests log through a service, then parse the file
 * again and compare it with the remembered events. Data folder, clock, log and the current service
 * are global, so the fixture sets and resets the first three, and the last test shows what happens
 * when an installed service goes away.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/TempFolder.h"
#include "platform/analytics/JsonLinesAnalyticsService.h"
#include "platform/analytics/PublisherAnalytics.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"

namespace {

struct AnalyticsServiceTest : ::testing::Test {
  TempFolder temp;
  AnalyticsServiceTest() {
    DataFolder::SetPath(temp.path());
    Log::SetEcho(false);
    Log::ClearLines();
  }
  // Runs before the member temp is destroyed, so the data folder no longer points at the temporary
  // folder when that one goes.
  ~AnalyticsServiceTest() override {
    DataFolder::SetPath({});
    Clock::FollowSystem();
    Log::SetEcho(true);
  }
  // ordered_json keeps the keys in file order, so a dump can be compared with the exact text. A
  // line that is not JSON makes parse throw, which fails the test.
  std::vector<nlohmann::ordered_json> Lines(const std::string& file) const {
    std::ifstream in(temp.path() / file);
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }
  int ErrorLines() const {
    int n = 0;
    // The comparison adds 1 for an error line and 0 for any other level.
    for (const auto& l : Log::Lines()) n += l.level == Log::Level::Error;
    return n;
  }
};

TEST_F(AnalyticsServiceTest, EachEventIsOneJsonLineWithItsTimeAndKeptInMemory) {
  Clock::SetUtcTicks(DateTime(2026, 12, 23, 10, 16, 10, 123).Ticks());
  {
    // The inner block ends the service's life before the file is read, so nothing can still sit in
    // its buffers.
    JsonLinesAnalyticsService service;
    service.LogEvent("play_button_click");
    service.LogEvent("ftu_step_1_play_button_click");
    // The line break in the name has to be escaped in the file. Written raw it would split the
    // event, and the count below would be 4 instead of 3.
    service.LogEvent("name with \"quotes\"\n");
    EXPECT_EQ(service.loggedEvents(),
              (std::vector<std::string>{"play_button_click", "ftu_step_1_play_button_click", "name with \"quotes\"\n"}));
  }
  const auto lines = Lines(JsonLinesAnalyticsService::kFileName);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].dump(), R"({"time":"2026-12-23T10:16:10.123Z","event":"play_button_click"})");
  EXPECT_EQ(lines[2]["event"], "name with \"quotes\"\n");
  // A later run appends to the same file.
  JsonLinesAnalyticsService(JsonLinesAnalyticsService::kFileName).LogEvent("again");
  EXPECT_EQ(Lines(JsonLinesAnalyticsService::kFileName).size(), 4u);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(AnalyticsServiceTest, AnUnwritableFileIsReportedOnceAndEventsStayInMemory) {
  std::filesystem::create_directory(temp.path() / JsonLinesAnalyticsService::kFileName);  // a folder in its way
  JsonLinesAnalyticsService service;
  for (int i = 0; i < 5; ++i) service.LogEvent("event " + std::to_string(i));
  EXPECT_EQ(service.loggedEvents().size(), 5u);
  // Five events fail to reach the file but give one error line, so a broken file cannot flood the
  // log.
  ASSERT_EQ(ErrorLines(), 1);
  EXPECT_NE(Log::Lines().back().text.find(JsonLinesAnalyticsService::kFileName), std::string::npos);
}

TEST_F(AnalyticsServiceTest, DependencyCheckReportsAvailableFromAnotherThread) {
  JsonLinesAnalyticsService service;
  // Carries the status and the thread id out of the callback. The get below blocks until the
  // callback has run, so a service that never calls back would hang the test rather than fail it.
  std::promise<std::pair<DependencyStatus, std::thread::id>> answer;
  service.CheckAndFixDependenciesAsync(
      [&](DependencyStatus status) { answer.set_value({status, std::this_thread::get_id()}); });
  const auto [status, thread] = answer.get_future().get();
  EXPECT_EQ(status, DependencyStatus::Available);
  EXPECT_NE(thread, std::this_thread::get_id());
  EXPECT_EQ(DependencyStatusName(status), "available");
  EXPECT_NE(service.DefaultInstance(), nullptr);
}

TEST_F(AnalyticsServiceTest, PublisherCallsAreWrittenTheSameWay) {
  {
    PublisherAnalytics publisher;
    publisher.GameStarted("0");
    publisher.GameFinished(true, 3.0, "1");
    publisher.GameStarted("tutorial");
    EXPECT_EQ(publisher.calls(),
              (std::vector<std::string>{"game_started 0", "game_finished true 3 1", "game_started tutorial"}));
  }
  const auto lines = Lines(PublisherAnalytics::kFileName);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]["event"], "game_finished");
  EXPECT_EQ(lines[1]["completed"], true);
  // The score is a number in the file, while the remembered call shows it as the text 3.
  EXPECT_EQ(lines[1]["score"], 3.0);
  EXPECT_EQ(lines[1]["level"], "1");
  // The clock is not stopped in this test, so only the form of the time can be checked: UTC with
  // three digits of milliseconds.
  EXPECT_TRUE(std::regex_match(lines[0]["time"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
}

TEST_F(AnalyticsServiceTest, WithoutAnInstalledServiceEventsAreOnlyRemembered) {
  // The fallback service is shared by the whole process and may still hold events from earlier
  // tests.
  AnalyticsService::Current().ClearLoggedEvents();
  AnalyticsService::Current().LogEvent("x");
  EXPECT_EQ(AnalyticsService::Current().loggedEvents(), std::vector<std::string>{"x"});
  EXPECT_FALSE(std::filesystem::exists(temp.path() / JsonLinesAnalyticsService::kFileName));
  {
    JsonLinesAnalyticsService mine("");
    AnalyticsService::SetCurrent(&mine);
    EXPECT_EQ(&AnalyticsService::Current(), &mine);
  }
  // The end of the installed service brings back the fallback, with the event it remembered
  // before. Current never refers to the destroyed one.
  EXPECT_EQ(AnalyticsService::Current().loggedEvents(), std::vector<std::string>{"x"});
}

}  // namespace
