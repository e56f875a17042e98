#include "app/App.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"
#include "app/StopSignal.h"
#include "app/WindowLoop.h"
#include "platform/analytics/JsonLinesAnalyticsService.h"
#include "platform/analytics/PublisherAnalytics.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Font.h"
#include "platform/storage/DataFolder.h"
#include "platform/window/SdlWindow.h"

int App::Run(int argc, char** argv, const SceneBuilder& buildScene) {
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
  StopSignal::Install();
  if (!options.dataDir.empty()) DataFolder::SetPath(options.dataDir);

  // The sound device outlives the World, whose components hold its channels.
  const auto audio = AudioDevice::Create(options.headless ? AudioBackend::Recording : AudioBackend::Sdl);
  AudioDevice::SetCurrent(audio.get());
  // So do the analytics services: events go to their files in the data folder.
  JsonLinesAnalyticsService analytics;
  AnalyticsService::SetCurrent(&analytics);
  PublisherAnalytics publisher;
  PublisherAnalytics::SetCurrent(&publisher);
  int status = 0;
  {
    World world;  // resets Screen: size it afterwards
    if (options.headless) {
      Screen::SetSize(options.width, options.height);
      buildScene(world);
      status = HeadlessLoop::Run(world, options);
    } else {
      auto window = SdlWindow::Open("Towerhold", options.width, options.height);
      if (!window) return 1;
      buildScene(world);
      status = WindowLoop::Run(world, *window, options);
    }
  }
  Font::CloseAll();
  AudioDevice::SetCurrent(nullptr);
  return status;
}
