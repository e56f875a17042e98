#include "gameplay/PointerController.h"

#include <chrono>

#include "flow/GameManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/HalfDeployController.h"
#include "gameplay/Tower.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/PointerInput.h"

namespace {
const bool kReset = StaticReset::Add([] { PointerController::HoveredTower = nullptr; });
}

bool PointerController::paused() const { return GameplayManager::Instance && GameplayManager::Instance->paused; }

bool PointerController::Ignored() const {
  return paused() || GameplayManager::gameOver || !tower || !tower->isInteractable;
}

void PointerController::Start() {
  pauseToken_ = GameplayManager::_pause.Subscribe([this] { Pause(); });
  // A second finger that turns the hold on this tower into a half send takes the press over.
  takenToken_ = HalfDeployController::_holdTakenOver.Subscribe([this] {
    if (tower && GameplayManager::Instance && GameplayManager::Instance->SelectedTower.get() == &tower->gameObject())
      Pause();
  });
  subscribed_ = true;
}

void PointerController::OnDestroy() {
  if (subscribed_) {
    GameplayManager::_pause.Unsubscribe(pauseToken_);
    HalfDeployController::_holdTakenOver.Unsubscribe(takenToken_);
  }
  subscribed_ = false;
}

void PointerController::Pause() { gesture_ = Gesture::Idle; }

void PointerController::OnPointerDown(const PointerEventData& data) {
  if (paused()) return;
  pointerDownPos_ = data.position;
  MouseDown();
}

void PointerController::OnPointerUp(const PointerEventData& data) {
  if (paused()) return;
  pointerUpPos_ = data.position;
  MouseUp();
}

void PointerController::OnPointerEnter(const PointerEventData& /*data*/) {
  if (!paused()) MouseEnter();
}

void PointerController::OnPointerExit(const PointerEventData& data) {
  // The engine reports a lifted finger as leaving what it touched. The finger did not slide off the
  // tower, and taking it for a slide would close the wheel its hold has just opened.
  if (data.pointerId != PointerEventData::kMouseLeft && !world().pointer().isDown()) return;
  // The tower's open wheel lies over it: moving onto the wheel, or from it back onto the tower, is not
  // leaving the tower (the wheel's parts pass their exits on to here).
  if (tower) {
    for (const GameObject* o = data.pointerEnter; o; o = o->parent())
      if (o == &tower->gameObject()) return;
  }
  if (!paused()) MouseExit();
}

void PointerController::Select() {
  if (paused() || !tower || !tower->isFriendly || !tower->isSelectable) return;
  Tower::_towerSelected.Invoke();
  GameplayManager::Instance->SelectedTower = &tower->gameObject();
  tower->isSelected = true;
  tower->TurnOnSelection();
  if (GameManager::Instance) GameManager::Instance->Debug("Tower selected");
}

void PointerController::UnselectOwn() {
  if (!tower || !tower->isFriendly) return;
  GameplayManager::Instance->UnselectTower();
  tower->isSelected = false;
  tower->TurnOffSelection();
}

void PointerController::MouseDown() {
  if (Ignored()) return;
  Tower::_pointerDown.Invoke();
  gesture_ = Gesture::Pressed;
  if (tower->isFriendly) {
    if (!tower->upgradeWheelOpen && tower->isSelectable) Select();
    StartRoutine(WaitForHoldOnTower());
  }
}

Routine PointerController::WaitForHoldOnTower() {
  if (paused() || !tower || tower->upgradeWheelOpen || !tower->isUpgradeable) {
    co_await NextFrame();
    co_return;
  }
  // The hold is measured in wall-clock time, so slow frames still open the wheel after 300 ms.
  const double began = Time::realtimeSinceStartup;
  while (holding() && !paused()) {
    if ((Time::realtimeSinceStartup - began) * 1000.0 > holdingTime_ms) {
      if (tower && tower->isSelected) UnselectOwn();
      if (tower) tower->OpenUpgradeWheel();
      gesture_ = holding() ? Gesture::WheelOpen : Gesture::Idle;
      co_await NextFrame();
      co_await WaitForEndOfFrame();
    } else {
      co_await WaitForEndOfFrame();
    }
  }
}

void PointerController::MouseEnter() {
  if (Ignored()) return;
  HoveredTower = &tower->gameObject();
}

void PointerController::MouseExit() {
  if (Ignored()) return;
  GameplayManager* gm = GameplayManager::Instance;
  gesture_ = pressing() ? Gesture::Dragging : Gesture::Idle;
  HoveredTower = nullptr;
  UnselectOwn();
  if (tower->upgradeWheelOpen) {
    gm->SelectedTower = nullptr;
    tower->CloseUpgradeWheel();
  }
  if (!gm->arrowActive && pressing() && tower->isFriendly && tower->isDragable) gm->ShowArrow(*tower);
}

void PointerController::MouseUp() {
  if (Ignored()) return;
  GameplayManager* gm = GameplayManager::Instance;
  const bool arrowWasShown = gm->arrowActive;
  if (arrowWasShown) gm->HideArrow();
  Tower::_pointerUp.Invoke();
  if (holding()) {
    Tower* selected = gm->SelectedTower ? gm->SelectedTower->GetComponent<Tower>() : nullptr;
    if (!gm->SelectedTower) {
      UnselectOwn();
      if (!tower->upgradeWheelOpen) {
        const float d = (pointerUpPos_ - pointerDownPos_).Length();
        Log::Info(std::to_string(d));
        if (d < unmovedDistance) tower->StopDeployingUnits();
      }
    } else if (selected && selected->id == tower->id) {
      UnselectOwn();
      tower->StopDeployingUnits();
    } else if (arrowWasShown) {
      gm->DeployUnits(tower->gameObject());
    }
  } else if (tower->isFriendly && arrowWasShown && HoveredTower && tower->isDragable) {
    if (HoveredTower->CompareTag("Boss")) {
      tower->DeployAllUnits(*HoveredTower);
    } else if (Tower* hovered = HoveredTower->GetComponent<Tower>(); hovered && hovered->id != tower->id) {
      tower->DeployAllUnits(*HoveredTower);
    }
  }
  gesture_ = Gesture::Idle;
}
