/*
 * Plays whole runs of the game against the analytics component and compares the exact list of
 * events that reaches the service. DeviceRun points the shared state (data folder, current
 * service) at its own members and then creates the component; the tests log through static calls,
 * which find that component and service by themselves. The funnel table covers numbering, and the
 * tests after it cover the master switch, a failing service, the stored first-run key and
 * duplicates. The startup tests do without DeviceRun and put the two dependency-checking
 * components in a World of their own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <functional>
#include <stdexcept>

#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "services/analytics/FirebaseAnalyticsSetup.h"
#include "services/analytics/FirebaseSDKInit.h"
#include "platform/TempFolder.h"
#include "platform/analytics/JsonLinesAnalyticsService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

using namespace ZEK::FirebaseAnalytics;

namespace {

using Events = std::vector<std::string>;

// The analytics component of a run on a device: a first run or a later one.
struct DeviceRun {
  TempFolder temp;
  JsonLinesAnalyticsService service{""};
  std::unique_ptr<World> world;
  FirebaseAnalyticsEvents* analytics = nullptr;

  // The order matters: the folder comes before the preference that is stored in it, and the
  // preference before the component, because adding the component already settles whether this is
  // a first run.
  explicit DeviceRun(bool firstRun, bool canRepeatEvents = false) {
    DataFolder::SetPath(temp.path());
    if (!firstRun) Preferences::SetInt(FirebaseAnalyticsEvents::kFirstTimeOpenedKey, 1);
    AnalyticsService::SetCurrent(&service);
    world = std::make_unique<World>();
    analytics = &world->CreateObject("Analytics").AddComponent<FirebaseAnalyticsEvents>();
    // Set after the component exists but before any event is logged, so it holds for the whole
    // run.
    analytics->canRepeatEvents = canRepeatEvents;
  }
  ~DeviceRun() {
    // The world goes first, while the service and the folder are still in place for anything its
    // components do as they end.
    world.reset();
    AnalyticsService::SetCurrent(nullptr);
    DataFolder::SetPath({});
  }
};

struct Call {
  std::string name;
  LogType type;
  // Added to the name: "play_button" with _click is logged as "play_button_click", and with none
  // as "play_button".
  Suffix suffix;
  // Whether the funnel remembers this name with its step. Only a remembered name can count as a
  // repeat later, and only a new one of this kind wakes a paused funnel.
  bool saveStep;
  // Left out in most rows; the loop tests it first, since calling an empty std::function throws.
  std::function<void()> before = nullptr;  // a change of the game just before the call
};

// Clears the static flag directly, so no level has to be loaded. The row after the level 10 one
// expects ftu_step_1 again, which relies on a fresh component setting the flag anew.
const auto kLevelTen = [] { FirebaseAnalyticsEvents::FirstTimeExperience = false; };

struct FunnelCase {
  const char* title;
  bool firstRun;
  bool canRepeatEvents;
  std::vector<Call> calls;
  // Compared whole and in order, so an extra, missing or swapped event fails the row. A
  // Regular_Or_Ftu event gives its numbered line first and its plain line second, an FtuOnly event
  // just the numbered one.
  Events expected;
};

// Numbers move on even while the funnel is paused. In the second row lv_1_click is step 1 and the
// first load step 2; the repeated load pauses the funnel, number 3 passes unseen, and lv_2 comes
// out as step 4. With repeats allowed, a repeated name takes its old number back and counting goes
// on from there: load 1, load 1, win 2.
const FunnelCase kFunnel[] = {
    {"first run: Play, then the first tutorial loads",
     true,
     false,
     {{"play_button", LogType::Regular_Or_Ftu, Suffix::_click, true},
      {"lv_tut_0_load", LogType::FtuOnly, Suffix::_imp, true}},
     {"ftu_step_1_play_button_click", "play_button_click", "ftu_step_2_lv_tut_0_load_imp"}},
    {"a level from the map logs its load twice: the second pauses the funnel",
     true,
     false,
     {{"lv_1", LogType::Regular_Or_Ftu, Suffix::_click, true},
      {"lv_1_load", LogType::Regular_Or_Ftu, Suffix::_imp, true},
      {"lv_1_load", LogType::Regular_Or_Ftu, Suffix::_imp, true},
      {"lv_1_win", LogType::Regular_Or_Ftu, Suffix::_imp, false},
      {"lv_2", LogType::Regular_Or_Ftu, Suffix::_click, true}},
     {"ftu_step_1_lv_1_click", "lv_1_click", "ftu_step_2_lv_1_load_imp", "lv_1_load_imp", "lv_1_load_imp",
      "lv_1_win_imp", "ftu_step_4_lv_2_click", "lv_2_click"}},
    {"with repeats allowed the second load is numbered again and the funnel goes on",
     true,
     true,
     {{"lv_1_load", LogType::Regular_Or_Ftu, Suffix::_imp, true},
      {"lv_1_load", LogType::Regular_Or_Ftu, Suffix::_imp, true},
      {"lv_1_win", LogType::Regular_Or_Ftu, Suffix::_imp, false}},
     {"ftu_step_1_lv_1_load_imp", "lv_1_load_imp", "ftu_step_1_lv_1_load_imp", "lv_1_load_imp",
      "ftu_step_2_lv_1_win_imp", "lv_1_win_imp"}},
    {"a replay silences the funnel until a new step-keeping event, numbered after the highest",
     true,
     false,
     {{"lv_1_load", LogType::Regular_Or_Ftu, Suffix::_imp, true},
      {"lv_1_win", LogType::Regular_Or_Ftu, Suffix::_imp, false},
      {"lv_1_retry", LogType::Regular_Or_Ftu, Suffix::_click, false},
      {"lv_1_load", LogType::Regular_Or_Ftu, Suffix::_imp, true},
      {"lv_1_win", LogType::Regular_Or_Ftu, Suffix::_imp, false},
      {"lv_tut_0_end_normal", LogType::FtuOnly, Suffix::_imp, false},
      {"lv_2_load", LogType::Regular_Or_Ftu, Suffix::_imp, true},
      {"lv_2_win", LogType::Regular_Or_Ftu, Suffix::_imp, false}},
     {"ftu_step_1_lv_1_load_imp", "lv_1_load_imp", "ftu_step_2_lv_1_win_imp", "lv_1_win_imp",
      "ftu_step_3_lv_1_retry_click", "lv_1_retry_click", "lv_1_load_imp", "lv_1_win_imp",
      "ftu_step_4_lv_2_load_imp", "lv_2_load_imp", "ftu_step_5_lv_2_win_imp", "lv_2_win_imp"}},
    {"regular-only events take no step",
     true,
     false,
     {{"stat_bar_coins", LogType::RegularOnly, Suffix::_click, false},
      {"upgrade_barracs", LogType::RegularOnly, Suffix::_click, true},
      {"play_button", LogType::Regular_Or_Ftu, Suffix::_click, true}},
     {"stat_bar_coins_click", "upgrade_barracs_click", "ftu_step_1_play_button_click", "play_button_click"}},
    {"a later run logs no funnel event, and first-time-only events log nothing",
     false,
     false,
     {{"play_button", LogType::Regular_Or_Ftu, Suffix::_click, true},
      {"lv_tut_0_load", LogType::FtuOnly, Suffix::_imp, true},
      {"menu_tut_go_to_map", LogType::FtuOnly, Suffix::_click, false}},
     {"play_button_click"}},
    {"reaching level 10 stops the funnel for the rest of the run",
     true,
     false,
     {{"lv_9", LogType::Regular_Or_Ftu, Suffix::_click, true},
      {"lv_10", LogType::Regular_Or_Ftu, Suffix::_click, true, kLevelTen},
      {"menu_tut_go_to_map", LogType::FtuOnly, Suffix::_click, false}},
     {"ftu_step_1_lv_9_click", "lv_9_click", "lv_10_click"}},
    {"empty names log nothing, whatever the suffix",
     true,
     false,
     {{"", LogType::Regular_Or_Ftu, Suffix::_click, true},
      {"", LogType::FtuOnly, Suffix::none, true},
      {"play_button", LogType::Regular_Or_Ftu, Suffix::none, true}},
     {"ftu_step_1_play_button", "play_button"}},
};

TEST(FirebaseAnalyticsEvents, FirstTimeFunnel) {
  for (const FunnelCase& c : kFunnel) {
    SCOPED_TRACE(c.title);
    // A new run for each row, so step numbers and remembered names from one row can't leak into
    // the next.
    DeviceRun run(c.firstRun, c.canRepeatEvents);
    for (const Call& call : c.calls) {
      if (call.before) call.before();
      FirebaseAnalyticsEvents::LogDependentEvent(call.name, call.type, call.suffix, call.saveStep);
    }
    EXPECT_EQ(run.service.loggedEvents(), c.expected);
  }
}

TEST(FirebaseAnalyticsEvents, MasterSwitchStopsDependentEventsOnly) {
  DeviceRun run(true);
  FirebaseAnalyticsEvents::CanInvokeEvents = false;
  FirebaseAnalyticsEvents::LogDependentEvent("lv_1", LogType::Regular_Or_Ftu, Suffix::_click, true);
  FirebaseAnalyticsEvents::LogIndependentEvent("lv_2", LogType::RegularOnly, Suffix::_click, false);
  // Without the switch there would be three entries, as lv_1 on a first run gives a numbered and a
  // plain line.
  EXPECT_EQ(run.service.loggedEvents(), Events{"lv_2_click"});
}

// A service that refuses every event.
class FailingService : public JsonLinesAnalyticsService {
 public:
  FailingService() : JsonLinesAnalyticsService("") {}

 protected:
  // Throws where an event would be written, so the exception travels back through the service into
  // the component's log call, which has to contain it.
  void Report(std::string_view) override { throw std::runtime_error("service unreachable"); }
};

TEST(FirebaseAnalyticsEvents, AFailingLogCallBecomesAnErrorLineAndTheGameGoesOn) {
  DeviceRun run(true);
  FailingService failing;
  AnalyticsService::SetCurrent(&failing);
  Log::SetEcho(false);
  // Cleared after the set-up, so that the count below covers the two log calls alone.
  Log::ClearLines();
  EXPECT_NO_THROW(FirebaseAnalyticsEvents::LogDependentEvent("play_button", LogType::RegularOnly, Suffix::_click, true));
  EXPECT_NO_THROW(FirebaseAnalyticsEvents::LogDependentEvent("lv_1", LogType::Regular_Or_Ftu, Suffix::_click, true));
  Log::SetEcho(true);
  // One line for each log call, not for each event: lv_1 on a first run stands for a numbered and
  // a plain event, yet its failure is reported once, under the plain name.
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_EQ(Log::Lines()[0].level, Log::Level::Error);
  EXPECT_EQ(Log::Lines()[0].text, "Firebase event: play_button_click\nservice unreachable");
  EXPECT_EQ(Log::Lines()[1].text, "Firebase event: lv_1_click\nservice unreachable");
}

TEST(FirebaseAnalyticsEvents, FirstRunLastsUntilTheGameQuits) {
  DeviceRun run(true);
  // The default of -1 tells a stored 0 from a missing key: the component writes 0 as it starts and
  // 1 when the game quits.
  EXPECT_EQ(Preferences::GetInt(FirebaseAnalyticsEvents::kFirstTimeOpenedKey, -1), 0);
  EXPECT_TRUE(FirebaseAnalyticsEvents::IsGameFirstTimeOpened());
  run.world->SendApplicationQuit();
  EXPECT_EQ(Preferences::GetInt(FirebaseAnalyticsEvents::kFirstTimeOpenedKey, -1), 1);
  EXPECT_FALSE(FirebaseAnalyticsEvents::IsGameFirstTimeOpened());

  // The next run finds the preference and is not a first run, even before it quits.
  run.world.reset();
  // The old world has to be gone by now, or the new component would be the duplicate that gives
  // way.
  run.world = std::make_unique<World>();
  run.world->CreateObject("Analytics").AddComponent<FirebaseAnalyticsEvents>();
  EXPECT_FALSE(FirebaseAnalyticsEvents::IsGameFirstTimeOpened());
  EXPECT_EQ(Preferences::GetInt(FirebaseAnalyticsEvents::kFirstTimeOpenedKey, -1), 1);
}

// A returning player whose preferences file was damaged lost the key that says so: the first-run funnel
// must not start again for them.
TEST(FirebaseAnalyticsEvents, ADamagedPreferencesFileIsNoFirstRun) {
  DeviceRun run(true);
  run.world->SendApplicationQuit();
  run.world.reset();
  {
    // The text breaks off inside its second key, so it doesn't parse although the first value can
    // still be read by eye. The temporary stream closes at the end of the statement, before the
    // next component reads the file.
    std::ofstream(DataFolder::Path() / Preferences::kFileName, std::ios::trunc) << "{\"isFirstTimeOpened\": 1, \"sa";
  }
  run.world = std::make_unique<World>();
  run.world->CreateObject("Analytics").AddComponent<FirebaseAnalyticsEvents>();
  EXPECT_TRUE(Preferences::FoundDamaged());
  EXPECT_FALSE(FirebaseAnalyticsEvents::IsGameFirstTimeOpened());
}

TEST(FirebaseAnalyticsEvents, ADuplicateRemovesItsWholeObject) {
  DeviceRun run(true);
  GameObject& second = run.world->CreateObject("Analytics 2");
  second.AddComponent<FirebaseAnalyticsEvents>();
  EXPECT_EQ(FirebaseAnalyticsEvents::Instance, run.analytics);
  // The removal is checked after a frame has passed; `second` refers to a destroyed object from
  // here on.
  run.world->Step(1.0f / 30.0f);
  EXPECT_EQ(run.world->Find("Analytics 2"), nullptr);
  EXPECT_EQ(FirebaseAnalyticsEvents::Instance, run.analytics);
}

// A check that answers at once on the caller's thread with a status chosen by the test.
class StatusService : public JsonLinesAnalyticsService {
 public:
  explicit StatusService(DependencyStatus status) : JsonLinesAnalyticsService(""), status_(status) {}
  // Calling back before it returns keeps the test on one thread, so a plain int can count the
  // checks.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) override {
    ++checks;
    completion(status_);
  }
  int checks = 0;

 private:
  DependencyStatus status_;
};

TEST(FirebaseAnalyticsStartup, KeepsTheDefaultAppOnceDependenciesAreAvailable) {
  AnalyticsApp* expected = nullptr;
  FirebaseAnalyticsSetup* setup = nullptr;
  World world;
  {
    // The inner scope is what makes the test deterministic: leaving it waits for the worker's
    // answers, so app() is read only after they have arrived.
    JsonLinesAnalyticsService service;  // answers from a worker thread
    AnalyticsService::SetCurrent(&service);
    expected = service.DefaultInstance();
    GameObject& object = world.CreateObject("Firebase");
    setup = &object.AddComponent<FirebaseAnalyticsSetup>();
    object.AddComponent<FirebaseSDKInit>();
    world.Step(1.0f / 30.0f);
  }  // the service waits for its checks to finish
  EXPECT_EQ(setup->app(), expected);
  AnalyticsService::SetCurrent(nullptr);
}

TEST(FirebaseAnalyticsStartup, AnyOtherStatusIsAnErrorLineFromEachComponent) {
  StatusService service(DependencyStatus::UnavailableOther);
  AnalyticsService::SetCurrent(&service);
  // Declared after the service, so the components end before the service they were given.
  World world;
  GameObject& object = world.CreateObject("Firebase");
  auto& setup = object.AddComponent<FirebaseAnalyticsSetup>();
  object.AddComponent<FirebaseSDKInit>();
  Log::SetEcho(false);
  Log::ClearLines();
  // The components ask during this frame, not when they are added: the log was cleared in between
  // and still holds both lines.
  world.Step(1.0f / 30.0f);
  Log::SetEcho(true);
  // Each component makes its own check, hence two checks and two equal lines.
  EXPECT_EQ(service.checks, 2);
  EXPECT_EQ(setup.app(), nullptr);
  ASSERT_EQ(Log::Lines().size(), 2u);
  for (const auto& line : Log::Lines()) {
    EXPECT_EQ(line.level, Log::Level::Error);
    EXPECT_EQ(line.text, "Could not resolve all Firebase dependencies: unavailable (other)");
  }
  AnalyticsService::SetCurrent(nullptr);
}

}  // namespace
