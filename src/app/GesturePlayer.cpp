/*
 * Feeds a parsed gesture script to the game as its clock passes each gesture's time. BattleStarted
 * tells the caller when that clock may begin, and PlayUntil then plays what has come due, turning
 * tower ids and world points into screen positions. The place in the script and the state of both
 * mouse buttons are kept between calls.
 */
#include "app/GesturePlayer.h"

#include "app/NamedButton.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/time/Clock.h"

namespace {
// Searches the level's direct children and skips inactive ones, so a hidden tower's id finds
// nothing.
Tower* FindTower(int id) {
  GameplayManager* gm = GameplayManager::Instance;
  if (!gm || !gm->levelInst) return nullptr;
  for (GameObject* child : gm->levelInst->children())
    if (Tower* t = child->GetComponent<Tower>(); t && t->id == id && child->activeInHierarchy()) return t;
  return nullptr;
}
}  // namespace

bool GesturePlayer::BattleStarted() {
  GameplayManager* gm = GameplayManager::Instance;
  if (!gm || !gm->LevelReady) return false;
  // The countdown object is inactive both before and after it runs. Having seen it active is what
  // tells "over" from "not begun" on a tutorial level.
  if (gm->CountdownObj && gm->CountdownObj->activeSelf()) countdownSeen_ = true;
  if (gm->tutorialLevel) return countdownSeen_ && gm->CountdownObj && !gm->CountdownObj->activeSelf();
  return !gm->paused;
}

void GesturePlayer::PlayUntil(World& world, double battleTime) {
  const auto& all = script_.gestures();
  // Gestures due together are all played in this one call, in script order. `next_` moves on
  // before the gesture is tried, so one that fails is not tried again.
  while (next_ < all.size() && all[next_].time <= battleTime + 1e-9) {
    const auto& g = all[next_++];
    if (g.action == GestureScript::Action::Clock) {
      // A negative value moves the clock back; the cast drops fractions of a tick.
      Clock::Shift(TimeSpan(static_cast<std::int64_t>(g.clockSeconds * TimeSpan::kTicksPerSecond)));
      continue;
    }
    if (g.action == GestureScript::Action::Click) {
      std::string problem;
      if (!NamedButton::Press(world, g.button, problem))
        Log::Warning("Gesture line " + std::to_string(g.line) + ": cannot click: " + problem);
      continue;
    }
    // SetMouse takes both buttons each time, so each has its own flag: letting go of the right one
    // leaves a held left one down.
    bool& down = g.rightButton ? rightDown_ : pointerDown_;
    const bool release = g.action == GestureScript::Action::Release;
    Vec2 worldPoint = g.position;
    if (g.towerId) {
      Tower* t = FindTower(*g.towerId);
      if (!t) {
        Log::Warning("Gesture line " + std::to_string(g.line) + ": no tower with id " + std::to_string(*g.towerId) + " now" +
                     (release ? "; the button is let go where the pointer is" : ""));
        // A press never let go would hold the pointer down for the rest of the run.
        if (release && down) {
          down = false;
          world.pointer().SetMouse(world.pointer().mousePosition(), pointerDown_, rightDown_);
        }
        continue;
      }
      // Read when the gesture plays, not when the script loads, so the tower's position is the
      // current one.
      worldPoint = t->transform().position().xy();
    }
    const Camera* camera = Camera::main();
    if (!camera) continue;
    const Vec3 screen = camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0.0f});
    // A move changes neither flag, so a held button stays held and the move becomes a drag.
    if (g.action == GestureScript::Action::Press) down = true;
    if (release) down = false;
    world.pointer().SetMouse({screen.x, screen.y}, pointerDown_, rightDown_);
  }
}
