/*
 * Turns pointer callbacks into tower commands: the callbacks store positions, the Mouse handlers
 * move `gesture_` from state to state, and the tower or GameplayManager carries out the result. A
 * press on a friendly tower also starts a routine that polls `gesture_`, so a handler that leaves
 * the holding states thereby ends the hold. A release is handled by the pressed tower's
 * controller, which finds a drag's destination in the static `HoveredTower`, written by whichever
 * controller was entered last.
 */
#include "gameplay/PointerController.h"

#include <chrono>

#include "services/GameFlow.h"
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

bool PointerController::paused() const {
  // A missing manager counts as not paused here; the Mouse handlers turn that case away through
  // Ignored().
  const GameplayManager* gm = GameplayManager::Instance;
  return gm && gm->paused;
}

bool PointerController::Ignored(const GameplayManager* gm, const Tower* t) {
  return !gm || gm->paused || GameplayManager::gameOver || !t || !t->isInteractable;
}

void PointerController::Start() {
  pauseToken_ = GameplayManager::_pause.Subscribe([this] { Pause(); });
  // A second finger that turns the hold on this tower into a half send takes the press over.
  takenToken_ = HalfDeployController::_holdTakenOver.Subscribe([this] {
    const GameplayManager* gm = GameplayManager::Instance;
    // The event reaches every subscribed controller, so only the one whose tower is selected drops
    // its press.
    if (const Tower* t = tower.get(); t && gm && gm->SelectedTower.get() == &t->gameObject()) Pause();
  });
  subscribed_ = true;
}

void PointerController::OnDestroy() {
  // Without a Start the tokens are still 0 and stand for no subscription made here.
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
  if (const Tower* t = tower.get()) {
    for (const GameObject* o = data.pointerEnter; o; o = o->parent())
      if (o == &t->gameObject()) return;
  }
  if (!paused()) MouseExit();
}

void PointerController::Select() {
  GameplayManager* gm = GameplayManager::Instance;
  Tower* t = tower.get();
  if (!gm || gm->paused || !t || !t->isFriendly || !t->isSelectable) return;
  // Raised before `SelectedTower` changes, so a listener reading it still finds the previous
  // selection.
  Tower::_towerSelected.Invoke();
  gm->SelectedTower = &t->gameObject();
  t->isSelected = true;
  t->TurnOnSelection();
  if (GameFlow::Current) GameFlow::Current->Debug("Tower selected");
}

void PointerController::UnselectOwn() {
  Tower* t = tower.get();
  if (!t || !t->isFriendly) return;
  if (GameplayManager* gm = GameplayManager::Instance) gm->UnselectTower();
  t->isSelected = false;
  t->TurnOffSelection();
}

void PointerController::MouseDown() {
  Tower* t = tower.get();
  if (Ignored(GameplayManager::Instance, t)) return;
  Tower::_pointerDown.Invoke();
  // Set before the routine starts, because its loop runs only while holding() is true.
  gesture_ = Gesture::Pressed;
  if (t->isFriendly) {
    if (!t->upgradeWheelOpen && t->isSelectable) Select();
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
    // Checked once a frame: with 40 ms frames and the default limit, 280 ms is too short and 320
    // ms opens the wheel.
    if ((Time::realtimeSinceStartup - began) * 1000.0 > holdingTime_ms) {
      if (Tower* t = tower.get()) {
        if (t->isSelected) UnselectOwn();
        t->OpenUpgradeWheel();
      }
      // Read again because the calls above may have ended the press. WheelOpen still counts as
      // holding() but not as pressing(), so a later slide shows no arrow.
      gesture_ = holding() ? Gesture::WheelOpen : Gesture::Idle;
      co_await NextFrame();
      co_await WaitForEndOfFrame();
    } else {
      co_await WaitForEndOfFrame();
    }
  }
}

void PointerController::MouseEnter() {
  Tower* t = tower.get();
  if (Ignored(GameplayManager::Instance, t)) return;
  // Set for enemy towers too, since a drag from another tower may end here.
  HoveredTower = &t->gameObject();
}

void PointerController::MouseExit() {
  GameplayManager* gm = GameplayManager::Instance;
  Tower* t = tower.get();
  if (Ignored(gm, t)) return;
  // Must precede the arrow check below: Pressed becomes Dragging, while WheelOpen becomes Idle and
  // cannot drag.
  gesture_ = pressing() ? Gesture::Dragging : Gesture::Idle;
  HoveredTower = nullptr;
  UnselectOwn();
  if (t->upgradeWheelOpen) {
    gm->SelectedTower = nullptr;
    t->CloseUpgradeWheel();
  }
  if (!gm->arrowActive && pressing() && t->isFriendly && t->isDragable) gm->ShowArrow(*t);
}

void PointerController::MouseUp() {
  GameplayManager* gm = GameplayManager::Instance;
  Tower* t = tower.get();
  if (Ignored(gm, t)) return;
  // Kept from before HideArrow, since the branches below still depend on it.
  const bool arrowWasShown = gm->arrowActive;
  if (arrowWasShown) gm->HideArrow();
  Tower::_pointerUp.Invoke();
  if (holding()) {
    Tower* selected = gm->SelectedTower ? gm->SelectedTower->GetComponent<Tower>() : nullptr;
    if (!gm->SelectedTower) {
      UnselectOwn();
      if (!t->upgradeWheelOpen) {
        const float d = (pointerUpPos_ - pointerDownPos_).Length();
        Log::Info(std::to_string(d));
        // With the default of 20, moving 12 across and 16 down is exactly 20 pixels and no longer
        // a tap.
        if (d < unmovedDistance) t->StopDeployingUnits();
      }
    } else if (selected && selected->id == t->id) {
      UnselectOwn();
      t->StopDeployingUnits();
    } else if (arrowWasShown) {
      // Pressed and released here while another tower is selected: this tower is the destination.
      gm->DeployUnits(t->gameObject());
    }
  } else if (GameObject* hovered = HoveredTower.get(); t->isFriendly && arrowWasShown && hovered && t->isDragable) {
    // A boss is recognised by its tag, so it needs no Tower component.
    if (hovered->CompareTag("Boss")) {
      t->DeployAllUnits(*hovered);
    } else if (const Tower* other = hovered->GetComponent<Tower>(); other && other->id != t->id) {
      // A drag brought back to its own tower sends nothing.
      t->DeployAllUnits(*hovered);
    }
  }
  // Reset last, because the branches above read the gesture through holding().
  gesture_ = Gesture::Idle;
}
