#include "menu_ui/MenuUIController.h"

#include "persistence/GameResources.h"
#include "persistence/XmlSaver.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"

namespace {
const bool kReset = StaticReset::Add([] { MenuUIController::Instance = nullptr; });
}  // namespace

void MenuUIController::Awake() {
  if (!ClaimInstance(Instance, *this)) return;
}

void MenuUIController::OnDestroy() {
  ReleaseInstance(Instance, *this);
}

void MenuUIController::StartTutorial() {
  if (menuTutStarted) return;
  menuTutStarted = true;
  GameResources* res = GameResources::Instance;
  if (res && res->BarracsLevel() > 0) {
    res->SetMenuTutFinished(true);
    if (XmlSaver::Instance) XmlSaver::Instance->Save();
    return;
  }
  Log::Info("Menu tutorial started");
}
