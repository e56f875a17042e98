/*
 * Plays one battle from a gesture file at a fixed step per frame, either headless or shown in a
 * window, and reports the final state as JSON. Run first steps the World until the battle has
 * started, then for each frame plays the gestures due and steps again, until the time is up, the
 * battle has ended or a stop is asked for. The state is collected before the quit is sent and the
 * saves are flushed, and written last. World time moves by the step alone, and the real clock only
 * paces what the window shows.
 */
#include "app/BattleRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/BossState.h"
#include "app/FrameCapture.h"
#include "app/CastleState.h"
#include "app/QuitSave.h"
#include "app/HeadlessLoop.h"
#include "app/StopSignal.h"
#include "app/MenuState.h"
#include "gameplay/AutoPlayerTower.h"
#include "gameplay/GameSpeed.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "navigation/Grid.h"
#include "persistence/GameResources.h"
#include "persistence/XmlLoader.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/NullRenderer.h"
#include "platform/time/Clock.h"
#include "platform/window/SdlWindow.h"
#include "tutorials/BattleTutorial.h"

namespace {
// The countdown and the loading of a level take a few seconds; a level that has not started after
// this long never will.
constexpr double kStartTimeout = 60.0;
// After the end, the battle manager pays and saves at once and opens its window a second later.
constexpr double kAfterEnd = 1.5;

// Positions to a thousandth, as doubles: a float written as JSON shows its binary noise (3.2200000286).
double Millis(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

}  // namespace

// The World, the options and the window are borrowed and must outlive the runner. A null window
// means a headless run.
BattleRunner::BattleRunner(World& world, const AppOptions& options, GestureScript gestures, SdlWindow* window)
    : world_(world), options_(options), gestures_(std::move(gestures)), window_(window) {}

void BattleRunner::GiveFriendlyTowersTheAi() {
  GameplayManager* gm = GameplayManager::Instance;
  if (!gm) return;
  for (const Ref<Tower>& t : gm->FriendTowersTwr) {
    // This runs before every step when the computer plays both sides, so towers that join the
    // friendly list later get the component too. The check keeps a tower from getting a second
    // one.
    if (!t || t->gameObject().GetComponent<AutoPlayerTower>()) continue;
    auto& ai = t->gameObject().AddComponent<AutoPlayerTower>();
    ai.tower = t;
  }
}

void BattleRunner::NoteTutorialStep() {
  const BattleTutorial* script = BattleTutorial::Current(world_);
  if (!script) return;
  std::string step = script->StepName();
  // Called every frame, but a step is added only when it differs from the last one noted. A script
  // that goes A, A, B, A leaves A, B, A.
  if (tutorialSteps_.empty() || tutorialSteps_.back() != step) tutorialSteps_.push_back(std::move(step));
}

void BattleRunner::Step(World& world, const AppOptions& options) {
  if (options.aiBoth) GiveFriendlyTowersTheAi();
  world.Step(HeadlessLoop::kStep);
  // With a fixed seed the clock moves with game frames, so towers made later get later seeds but a
  // run repeats exactly.
  if (options.seed) Clock::Advance(TimeSpan(static_cast<std::int64_t>(HeadlessLoop::kStep * TimeSpan::kTicksPerSecond)));
}

void BattleRunner::PlayFrame() {
  // The quit has already gone out when the window closes, so quitSent_ keeps Run from sending it
  // again. A stop signal sets only stopped_, and Run then sends the quit itself.
  if (window_ && !window_->PollEvents(world_)) stopped_ = quitSent_ = true;  // closing sends the quit
  if (window_ && StopSignal::Requested()) stopped_ = true;
  Step(world_, options_);
  NoteTutorialStep();
  // At double speed every second frame is shown, so the same frames go by twice as fast.
  if (window_ && ++framesUnshown_ >= GameSpeed::FramesNow()) {
    framesUnshown_ = 0;
    ShowFrame();
  }
}

void BattleRunner::ShowFrame() {
  window_->renderer().Present();
  // The frames are the headless ones; only their pace is the clock's.
  using SteadyClock = std::chrono::steady_clock;
  const auto due = lastShown_ + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(HeadlessLoop::kStep));
  const auto now = SteadyClock::now();
  if (now < due) std::this_thread::sleep_until(due);
  // A frame on time counts from when it was due, so oversleeping does not add up. A late one
  // counts from now, so the frames after it are not rushed to catch up. With a 33 ms step, a frame
  // ready at 20 ms is shown on the 33 ms mark, and one ready at 50 ms makes the next due at 83.
  lastShown_ = std::max(due, now);
}

int BattleRunner::Run() {
  NullRenderer nullRenderer;
  if (window_) {
    window_->playerInput = false;
    world_.SetRenderer(&window_->renderer());
    lastShown_ = std::chrono::steady_clock::now();
  } else {
    world_.SetRenderer(&nullRenderer);
  }
  double waited = 0.0;
  // The wait is counted in game time, so a slow machine gets as many frames to start the battle as
  // a fast one.
  while (!gestures_.BattleStarted() && waited < kStartTimeout && !stopped_) {
    PlayFrame();
    waited += HeadlessLoop::kStep;
  }
  int status = 0;
  double time = 0.0;
  if (!gestures_.BattleStarted()) {
    Log::Error("The battle did not start within " + std::to_string(static_cast<int>(kStartTimeout)) + " s: see the lines above");
    status = 2;
  } else {
    double endedAt = -1.0;
    // The small tolerance absorbs the rounding of many added steps, which could otherwise let one
    // extra frame through. Once the battle has ended the time limit no longer applies: an end at
    // 119.9 s with a limit of 120 still runs on to about 121.4.
    while ((time < options_.seconds - 1e-9 || endedAt >= 0.0) && !stopped_) {
      // Gestures go in before the step, so the frame that starts at this time already sees them.
      gestures_.PlayUntil(world_, time);
      PlayFrame();
      time += HeadlessLoop::kStep;
      if (endedAt < 0.0 && GameplayManager::gameOver) endedAt = time;
      if (endedAt >= 0.0 && time - endedAt >= kAfterEnd) break;
    }
    // The reported time is that of the end, without the extra wait, though the rest of the state
    // is read after it.
    if (endedAt >= 0.0) time = endedAt;
  }
  if (window_ && !options_.screenshot.empty() && !FrameCapture::Save(window_->renderer(), world_, options_.screenshot))
    status = 1;
  // The null renderer is local to this method and the World lives on, so the pointer must be
  // cleared before returning. The screenshot needs the window's renderer and comes first.
  world_.SetRenderer(nullptr);
  // Taken before the quit, so nothing done in answer to the quit shows up in the state.
  const std::string state = StateJson(time);
  if (!quitSent_) world_.SendApplicationQuit();
  QuitSave::Flush(world_);
  // A window shows the battle; it writes the state only when asked to.
  if (options_.stateOut.empty() && window_) return status;
  // The state is written even when the battle never started. A failed write returns 1 whatever the
  // status was.
  return WriteState(options_, state) ? status : 1;
}

bool BattleRunner::WriteState(const AppOptions& options, const std::string& state) {
  if (options.stateOut.empty()) {
    std::fwrite(state.data(), 1, state.size(), stdout);
    return true;
  }
  std::ofstream out(options.stateOut, std::ios::binary | std::ios::trunc);
  out << state;
  if (!out) {
    std::fprintf(stderr, "towerhold: cannot write the state to %s\n", options.stateOut.c_str());
    return false;
  }
  return true;
}

std::string BattleRunner::StateJson(double time) const {
  using nlohmann::json;
  // The JSON object keeps its keys sorted, so the order of the assignments below does not affect
  // the output.
  json state;
  state["time"] = std::round(time * 1000.0) / 1000.0;
  GameplayManager* gm = GameplayManager::Instance;
  std::string result = "none";
  if (gm && gm->lastResult) result = *gm->lastResult ? "win" : "lose";
  state["result"] = result;
  state["paused"] = gm && gm->paused;
  json tutorial = nullptr;
  if (const BattleTutorial* script = BattleTutorial::Current(world_)) {
    const std::string panel = script->ShownPanel();
    tutorial = {{"number", script->Number()},
                {"step", script->StepName()},
                {"panel", panel.empty() ? json(nullptr) : json(panel)},
                {"steps", tutorialSteps_}};
  }
  state["tutorial"] = tutorial;

  json towers = json::array();
  // Both counts start at 0, so both keys are present even with no units on the field.
  json units = {{"friendly", 0}, {"enemy", 0}};
  if (gm && gm->levelInst) {
    for (GameObject* child : gm->levelInst->children()) {
      const Tower* t = child->GetComponent<Tower>();
      // An object marked for destruction can still be among the children, so it is skipped here,
      // as are inactive towers.
      if (!t || !child->activeInHierarchy() || child->isDestroyPending()) continue;
      const Vec3 p = child->transform.position();
      towers.push_back({{"id", t->id}, {"tag", child->tag}, {"unitCount", t->unitCount}, {"towerLevel", t->towerLevel},
                        {"shieldLevel", t->shieldLevel}, {"archerLevel", t->archerLevel},
                        {"x", Millis(p.x)}, {"y", Millis(p.y)}});
    }
  }
  if (gm && gm->UnitContainer) {
    for (GameObject* child : gm->UnitContainer->children()) {
      const Unit* u = child->GetComponent<Unit>();
      if (!u || u->dead || child->isDestroyPending()) continue;
      // Any unit without the friendly tag counts as an enemy.
      auto& side = units[child->CompareTag("Friendly unit") ? "friendly" : "enemy"];
      side = side.get<int>() + 1;
    }
  }
  state["towers"] = towers;
  state["units"] = units;
  if (gm) BossState::AddTo(state, *gm);
  // How many of the battle's path requests the grid's cache answered without a search.
  if (gm && gm->grid) state["pathCache"] = {{"hits", gm->grid->CacheHits()}, {"misses", gm->grid->CacheMisses()}};

  json sounds = json::array();
  // Only the recording device keeps a list of sounds; with another device the array stays empty.
  if (auto* recording = dynamic_cast<RecordingAudioDevice*>(&AudioDevice::Current()))
    for (const auto& clip : recording->OneShotClips()) sounds.push_back(clip);
  state["sounds"] = sounds;
  state["analytics"] = AnalyticsService::Current().loggedEvents();
  json log = json::array();
  for (const auto& line : Log::Lines())
    if (line.level == Log::Level::Info) log.push_back(line.text);
  state["log"] = log;

  json profile = json::object();
  if (const auto& p = XmlLoader::profile()) {
    // A list the profile does not have is written as an empty array, so readers find an array
    // either way.
    auto stars = [](const Profile::StarList& list) { return list ? json(*list) : json::array(); };
    profile = {{"coins", p->Coins},
               {"crystals", p->Crystals},
               {"levelReached", p->LevelReached},
               {"Star1InLevels", stars(p->Star1InLevels)},
               {"Star2InLevels", stars(p->Star2InLevels)},
               {"Star3InLevels", stars(p->Star3InLevels)},
               {"Tut1Finished", p->Tut1Finished},
               {"Tut2Finished", p->Tut2Finished},
               {"Tut3Finished", p->Tut3Finished},
               {"MenuTutFinished", p->MenuTutFinished}};
  }
  state["profile"] = profile;
  state["buildings"] = CastleState::Buildings();
  // Null means there is no GameResources object, which keeps that case apart from a balance of 0.
  state["crystals"] = GameResources::Instance ? json(GameResources::Instance->Crystals()) : json(nullptr);
  state["scene"] = MenuState::Scene();
  state["menu"] = MenuState::Json();
  state["menuTutorial"] = MenuState::Tutorial();
  return state.dump(2) + "\n";
}
