/*
 * Implements the steps the tutorial tests share: loading a level, turning tower positions into
 * pointer gestures, and reading back garrisons, analytics events and the saved profile. Gestures
 * are built from Mouse, which runs a frame after each change so the game sees every press, move
 * and release separately.
 */
#include "tutorials/TutorialFixture.h"

#include <algorithm>

#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "persistence/LocalSave.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"

void TutorialFixture::StartTutorial(int tutNo) {
  gm().LoadTutorial(tutNo);
  // Gives up after 30 s, failing the test instead of hanging.
  ASSERT_TRUE(RunUntil([this] { return gm().LevelReady && Countdown::countdownFinished; }, 30.0f));
  Frames(1);
}

Vec2 TutorialFixture::ScreenOf(Vec2 at) const {
  const Vec3 s = Camera::main()->WorldToScreenPoint({at.x, at.y, 0.0f});
  return {s.x, s.y};
}

Vec2 TutorialFixture::ScreenOf(const Tower& tower) const { return ScreenOf(tower.transform().position().xy()); }

void TutorialFixture::Mouse(Vec2 screen, bool left, bool right) {
  world->pointer().SetMouse(screen, left, right);
  Frames(1);
}

void TutorialFixture::Drag(const Tower& from, const Tower& to, bool rightButton) {
  const Vec2 a = ScreenOf(from), b = ScreenOf(to);
  // The midpoint is shifted 120 pixels sideways: from (100, 200) to (100, 600) the pointer passes
  // through (220, 400).
  const Vec2 between = a + (b - a) * 0.5f + Vec2{120.0f, 0.0f};
  Mouse(a, !rightButton, rightButton);
  Mouse(between, !rightButton, rightButton);
  Mouse(b, !rightButton, rightButton);
  // Releases at the same point, so the drop lands on the target.
  Mouse(b, false, false);
}

void TutorialFixture::Hold(const Tower& tower, float seconds) {
  const Vec2 at = ScreenOf(tower);
  Mouse(at, true);
  Seconds(seconds);
  Mouse(at, false);
}

std::string TutorialFixture::Garrisons() const {
  return std::to_string(TowerAt(0).unitCount) + " " + std::to_string(TowerAt(1).unitCount) + " " +
         std::to_string(TowerAt(2).unitCount);
}

bool TutorialFixture::Event(const std::string& name) const {
  const auto events = AnalyticsEvents();
  // Matches the end of the name, so any prefix is ignored.
  return std::any_of(events.begin(), events.end(), [&](const std::string& e) { return e.ends_with(name); });
}

bool TutorialFixture::Saved(bool Profile::*flag) {
  const LocalSave::Loaded loaded = LocalSave::Read();
  // An unreadable profile also counts as not saved.
  return loaded.profile && (*loaded.profile).*flag;
}
