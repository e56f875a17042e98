#include "app/App.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/BattleRunner.h"
#include "app/CommandLine.h"
#include "app/FromStartRunner.h"
#include "app/GesturePlayer.h"
#include "app/HeadlessLoop.h"
#include "app/StopSignal.h"
#include "app/WindowLoop.h"
#include "content/AssetDir.h"
#include "content/BaseScene.h"
#include "content/BattleContent.h"
#include "content/DemoScene.h"
#include "content/GridOverlay.h"
#include "content/LevelCatalog.h"
#include "content/LoadingScreenArt.h"
#include "flow/LevelLauncher.h"
#include "helpers/DeviceTypeChecker.h"
#include "platform/analytics/JsonLinesAnalyticsService.h"
#include "platform/analytics/PublisherAnalytics.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/DeviceHaptics.h"
#include "persistence/AwsConnection.h"
#include "platform/cloud/CloudSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/Concurrency.h"
#include "platform/time/Clock.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/SdlWindow.h"

namespace {
// The screens the runner lays battles out for.
constexpr int kPhoneScreen[2] = {1080, 1920};
constexpr int kTabletScreen[2] = {1536, 2048};

ENUM_Device_Type DeviceOf(const AppOptions& options) {
  if (options.device == "phone") return ENUM_Device_Type::Phone;
  if (options.device == "tablet") return ENUM_Device_Type::Tablet;
  return DeviceTypeChecker::GetDeviceTypeFor(options.width, options.height);
}

// Why --level or --tutorial names nothing the game has for the device, or empty.
std::string MissingLevel(const AppOptions& options, const BattleContent& battle) {
  const auto& levels = battle.Levels(DeviceOf(options));
  const auto check = [](int asked, std::size_t count, const char* option, const char* what) -> std::string {
    if (asked < 0 || static_cast<std::size_t>(asked) < count) return {};
    return std::string(option) + " " + std::to_string(asked) + ": the game has " + std::to_string(count) + " " + what +
           ", numbered 0 to " + std::to_string(static_cast<int>(count) - 1);
  };
  if (options.levelFile.empty()) {
    if (std::string missing = check(options.level, levels.regular.size(), "--level", "levels"); !missing.empty()) return missing;
  }
  return check(options.tutorial, levels.tutorial.size(), "--tutorial", "tutorials");
}
}  // namespace

int App::Run(int argc, char** argv) {
  AppOptions options;
  CommandLine commandLine("towerhold");
  options.Declare(commandLine);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (!commandLine.Parse(args)) {
    std::fprintf(stderr, "towerhold: %s\n\n%s", commandLine.error().c_str(), commandLine.Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(commandLine.Usage().c_str(), stdout);
    return 0;
  }
  if (!options.assetDir.empty()) AssetDir::Override(options.assetDir);
  if (const std::string conflict = options.Conflicts(); !conflict.empty()) {
    std::fprintf(stderr, "towerhold: %s\n\n%s", conflict.c_str(), commandLine.Usage().c_str());
    return 2;
  }
  if (!options.headless) {
    if (const auto page = ScreenFit::WindowSize()) {
      options.width = page->width;
      options.height = page->height;
    }
  }
  if (options.checkLevels) return LevelCatalog::CheckLevels(std::cout);
  StopSignal::Install();
  if (!options.dataDir.empty()) DataFolder::SetPath(options.dataDir);
  if (options.seed) Clock::SetTicks(*options.seed);

  // The game's content is checked before anything opens: a broken file is an error, not a broken game.
  std::optional<BattleContent> battle;
  if (!options.demo) {
    auto loaded = BattleContent::Load();
    if (loaded.ok() && !options.levelFile.empty()) {
      const auto replaced = loaded.value->UseLevelFile(DeviceOf(options), options.levelFile, options.tutorial);
      if (!replaced.ok()) loaded = {std::nullopt, replaced.errors};
    }
    if (!loaded.ok()) {
      std::fprintf(stderr, "towerhold: %s\n", loaded.Message().c_str());
      return 2;
    }
    battle = std::move(loaded.value);
    // A level the game does not have is refused before a window opens on an empty field.
    if (const std::string missing = MissingLevel(options, *battle); !missing.empty()) {
      std::fprintf(stderr, "towerhold: %s\n", missing.c_str());
      return 2;
    }
  }
  return RunWorld(options, battle ? &*battle : nullptr);
}

int App::RunWorld(const AppOptions& options, const BattleContent* battle) {
  GestureScript gestures;
  if (!options.input.empty()) {
    std::string error;
    if (!gestures.Load(options.input, error)) {
      std::fprintf(stderr, "towerhold: %s\n", error.c_str());
      return 2;
    }
  }
  // Without a display the window would open on SDL's offscreen driver and nobody would see it.
  if (!options.headless) {
    if (const std::string problem = SdlWindow::DisplayProblem(); !problem.empty()) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      return 1;
    }
  }
  // Analytics go to their files in the data folder, and are kept in memory for the runner.
  JsonLinesAnalyticsService analytics;
  AnalyticsService::SetCurrent(&analytics);
  PublisherAnalytics publisher;
  PublisherAnalytics::SetCurrent(&publisher);

  // The sound device outlives the World, whose components hold its channels. A window replay that
  // writes its state lists its sounds as the headless runner does, instead of playing them.
  const bool replay = battle && options.battle() && !options.input.empty();
  const bool recording = options.headless || (replay && !options.stateOut.empty());
  const auto audio = AudioDevice::Create(recording ? AudioBackend::Recording : AudioBackend::Sdl);
  AudioDevice::SetCurrent(audio.get());
  // A player in the window feels a tower of theirs come under attack, where the device has a motor.
  std::unique_ptr<DeviceHaptics> haptics;
  if (!recording) haptics = std::make_unique<DeviceHaptics>();
  Haptics::SetCurrent(haptics.get());
  // The cloud copy's settings: cloud.json in the data folder, the command line, the environment.
  std::vector<std::string> cloudArgs = options.cloudArgs;
  std::vector<std::string> cloudProblems;
  const CloudSettings cloud = CloudSettings::ForRun(DataFolder::Path(), cloudArgs, cloudProblems);
  for (const auto& problem : cloudProblems) Log::Error(problem);
  const ENUM_Device_Type device = DeviceOf(options);
  auto buildScene = [&](World& world) {
    if (!battle) {
      DemoScene::Build(world);
      return;
    }
    BaseScene::Build(world, device, *battle);
    if (AwsConnection::Instance) AwsConnection::Instance->Configure(cloud);
    // A battle asked for on the command line starts straight away; otherwise the game opens on its
    // start screen and the player goes on with Play.
    if (options.battle()) {
      auto& launcher = world.CreateObject("LevelLauncher").AddComponent<LevelLauncher>();
      launcher.tutorial = options.tutorial >= 0;
      launcher.level = options.tutorial >= 0 ? options.tutorial : std::max(options.level, 0);
    }
    if (options.debugGrid) world.CreateObject("GridOverlay").AddComponent<GridOverlay>();
  };
  int status = 0;
  {
    World world;  // resets Screen: size it afterwards
    if (options.headless) {
      if (battle && options.fromStart) {
        const auto& screen = device == ENUM_Device_Type::Phone ? kPhoneScreen : kTabletScreen;
        Screen::SetSize(screen[0], screen[1]);
        buildScene(world);
        status = FromStartRunner(world, options, std::move(gestures)).Run();
      } else if (battle && options.battle()) {
        const auto& screen = device == ENUM_Device_Type::Phone ? kPhoneScreen : kTabletScreen;
        Screen::SetSize(screen[0], screen[1]);
        buildScene(world);
        status = BattleRunner(world, options, std::move(gestures)).Run();
      } else {
        Screen::SetSize(options.width, options.height);
        buildScene(world);
        status = HeadlessLoop::Run(world, options);
      }
    } else {
      // The start screen's art is painted on a second thread while the window and its GL driver start
      // up (the sprites are registered here; the thread only paints them, each once).
      std::thread firstScreenArt;
      if (Concurrency::kThreads && battle) {
        firstScreenArt = std::thread([](const auto& art) { for (const auto& sprite : art) sprite->image(); },
                                     std::vector{LoadingScreenArt::Backdrop(), LoadingScreenArt::Sword(),
                                                 LoadingScreenArt::Glow(), LoadingScreenArt::Glare()});
      }
      auto window = SdlWindow::Open("Towerhold", options.width, options.height);
      if (window) buildScene(world);
      if (firstScreenArt.joinable()) firstScreenArt.join();
      if (!window) return 1;
      // A gesture file makes the window a replay: the runner's fixed frames, shown as they are played.
      if (replay)
        status = BattleRunner(world, options, std::move(gestures), window.get()).Run();
      else
        status = WindowLoop::Run(world, *window, options);
    }
  }
  Font::CloseAll();
  AudioDevice::SetCurrent(nullptr);
  Haptics::SetCurrent(nullptr);
  AnalyticsService::SetCurrent(nullptr);
  PublisherAnalytics::SetCurrent(nullptr);
  return status;
}
