#include "gameplay/HalfDeployController.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"

namespace {
constexpr int kSecondFinger = 1;
}  // namespace

bool HalfDeployController::Blocked() const {
  const GameplayManager* gm = GameplayManager::Instance;
  return !gm || gm->paused || GameplayManager::gameOver || !gm->LevelReady;
}

void HalfDeployController::Update() {
  if (Blocked()) {
    fingerDown_ = false;
    CancelRightDrag();
    return;
  }
  // Event by event, so that a tap or a flick that began and ended between two frames still counts.
  for (const PointerEvent& event : world().pointer().events()) {
    if (event.source == PointerEvent::Source::Touch) {
      CancelRightDrag();
      if (event.index == kSecondFinger) SecondFinger(event);
    } else {
      RightDrag(event);
    }
  }
  // A button let go where the window did not see it (focus lost) ends the drag without a send.
  if (dragSource_ && !world().pointer().mouseButton(PointerEvent::kRightButton)) CancelRightDrag();
}

Tower* HalfDeployController::TowerAt(Vec2 screen) const {
  GameObject* hit = world().pointer().HitTest(screen);
  return hit ? hit->GetComponent<Tower>() : nullptr;
}

bool HalfDeployController::Targetable(const Tower* target, const Tower* source) {
  return target && source && target->isInteractable && target->id != source->id;
}

void HalfDeployController::SendHalf(Tower& source, Tower& target) {
  source.TurnOffSelection();
  source.DeployUnits(target.gameObject());
}

void HalfDeployController::SecondFinger(const PointerEvent& event) {
  if (event.kind == PointerEvent::Kind::Down) {
    GameplayManager* gm = GameplayManager::Instance;
    Tower* held = gm->SelectedTower ? gm->SelectedTower->GetComponent<Tower>() : nullptr;
    Tower* target = TowerAt(event.position);
    fingerDown_ = held && held->isFriendly && Targetable(target, held);
    if (!fingerDown_) return;
    fingerSource_ = held;
    fingerTarget_ = target;
    fingerDownAt_ = event.position;
    _holdTakenOver.Invoke();
  } else if (event.kind == PointerEvent::Kind::Up && fingerDown_) {
    fingerDown_ = false;
    const bool tapped = (event.position - fingerDownAt_).Length() < unmovedDistance &&
                        TowerAt(event.position) == fingerTarget_.get();
    if (fingerSource_ && fingerTarget_ && tapped) {
      SendHalf(*fingerSource_, *fingerTarget_);
    } else if (fingerSource_) {
      // No send: the tower does not stay selected with nothing aimed at.
      fingerSource_->Unselect();
      fingerSource_->TurnOffSelection();
    }
  }
}

void HalfDeployController::RightDrag(const PointerEvent& event) {
  GameplayManager* gm = GameplayManager::Instance;
  using Kind = PointerEvent::Kind;
  if (event.index == PointerEvent::kLeftButton) {
    CancelRightDrag();
    return;
  }
  if (event.kind == Kind::Down && event.index == PointerEvent::kRightButton) {
    if (gm->arrowActive || world().pointer().mouseButton(PointerEvent::kLeftButton)) return;
    Tower* source = TowerAt(event.position);
    // A half send is a selection and a target, so the tower's selection switch gates it, not the
    // drag's: a tutorial may allow the one without the other.
    if (source && source->isFriendly && source->isInteractable && source->isSelectable) dragSource_ = source;
    return;
  }
  if (!dragSource_) return;
  if (event.kind == Kind::Up && event.index == PointerEvent::kRightButton) {
    Tower* target = TowerAt(event.position);
    const bool send = dragShowsArrow_ && gm->arrowActive && Targetable(target, dragSource_.get());
    Ref<Tower> source = dragSource_;
    CancelRightDrag();
    if (send) SendHalf(*source, *target);
    return;
  }
  // Leaving the tower starts the drag, as with the left button.
  if (event.kind == Kind::Move && TowerAt(event.position) != dragSource_.get() && !gm->arrowActive) {
    gm->ShowArrow(*dragSource_);
    dragShowsArrow_ = true;
  }
}

void HalfDeployController::CancelRightDrag() {
  GameplayManager* gm = GameplayManager::Instance;
  if (dragShowsArrow_ && gm && gm->arrowActive) gm->HideArrow();
  dragShowsArrow_ = false;
  dragSource_ = nullptr;
}
