#include "gameplay/HalfDeployController.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/PointerController.h"
#include "gameplay/Tower.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace {
constexpr int kSecondFinger = 1;
constexpr int kRightButton = 1;
constexpr int kLeftButton = 0;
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
  SecondFinger();
  RightDrag();
}

Tower* HalfDeployController::TowerAt(Vec2 screen) const {
  const Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Vec2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
  for (Collider2D* c : Physics2D::OverlapPointAll(point, world().pointer().layerMask))
    if (Tower* t = c->gameObject().GetComponent<Tower>(); t && !c->gameObject().isDestroyPending()) return t;
  return nullptr;
}

bool HalfDeployController::Targetable(const Tower* target, const Tower* source) {
  return target && source && target->isInteractable && target->id != source->id;
}

void HalfDeployController::SendHalf(Tower& source, Tower& target) {
  source.TurnOffSelection();
  source.DeployUnits(target.gameObject());
}

void HalfDeployController::SecondFinger() {
  const PointerInput& input = world().pointer();
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch touch = input.GetTouch(i);
    if (touch.fingerId != kSecondFinger) continue;
    if (touch.phase == TouchPhase::Began) {
      GameplayManager* gm = GameplayManager::Instance;
      Tower* held = gm->SelectedTower ? gm->SelectedTower->GetComponent<Tower>() : nullptr;
      Tower* target = TowerAt(touch.position);
      fingerDown_ = held && held->isFriendly && Targetable(target, held);
      if (!fingerDown_) continue;
      fingerSource_ = held;
      fingerTarget_ = target;
      fingerDownAt_ = touch.position;
      // The first finger's press now serves this gesture: held on, it must not open the wheel; lifted
      // or slid off, it must neither stop the send nor start a drag.
      if (auto* pointer = held->GetComponent<PointerController>()) pointer->Pause();
    } else if (touch.phase == TouchPhase::Ended && fingerDown_) {
      fingerDown_ = false;
      const bool tapped = (touch.position - fingerDownAt_).Length() < unmovedDistance &&
                          TowerAt(touch.position) == fingerTarget_.get();
      if (fingerSource_ && fingerTarget_ && tapped) {
        SendHalf(*fingerSource_, *fingerTarget_);
      } else if (fingerSource_) {
        // No send: the tower does not stay selected with nothing aimed at.
        fingerSource_->Unselect();
        fingerSource_->TurnOffSelection();
      }
    }
  }
}

void HalfDeployController::RightDrag() {
  PointerInput& input = world().pointer();
  GameplayManager* gm = GameplayManager::Instance;
  if (input.touchCount() > 0 || input.mouseButton(kLeftButton)) {
    CancelRightDrag();
    return;
  }
  if (input.mouseButtonPressed(kRightButton) && !gm->arrowActive) {
    Tower* source = TowerAt(input.mousePosition());
    // A half send is a selection and a target, so the tower's selection switch gates it, not the
    // drag's: a tutorial may allow the one without the other.
    if (source && source->isFriendly && source->isInteractable && source->isSelectable) dragSource_ = source;
    return;
  }
  if (!dragSource_) return;
  if (input.mouseButtonReleased(kRightButton) || !input.mouseButton(kRightButton)) {
    GameObject* hovered = PointerController::HoveredTower.get();
    Tower* target = hovered ? hovered->GetComponent<Tower>() : nullptr;
    const bool send = dragShowsArrow_ && gm->arrowActive && Targetable(target, dragSource_.get());
    Ref<Tower> source = dragSource_;
    CancelRightDrag();
    if (send) SendHalf(*source, *target);
    return;
  }
  // Leaving the tower starts the drag, as with the left button.
  const bool overSource = PointerController::HoveredTower.get() == &dragSource_->gameObject();
  if (!overSource && !gm->arrowActive) {
    gm->ShowArrow(dragSource_->transform().position());
    dragShowsArrow_ = true;
  }
}

void HalfDeployController::CancelRightDrag() {
  if (dragShowsArrow_ && GameplayManager::Instance && GameplayManager::Instance->arrowActive)
    GameplayManager::Instance->HideArrow();
  dragShowsArrow_ = false;
  dragSource_ = nullptr;
}
