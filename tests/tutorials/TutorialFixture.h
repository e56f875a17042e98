#pragma once
#include "gameplay/BattleFixture.h"

#include <string>

#include "persistence/Profile.h"

class Tower;

// A shipped tutorial level in the real battle scene, with the pointer driven as the window drives it
// (one frame a pointer change). Tower 0 is the player's, 1 the grey one, 2 the enemy's.
class TutorialFixture : public BattleFixture {
 protected:
  // Loads tutorial `tutNo` and runs until its countdown has ended.
  void StartTutorial(int tutNo);
  template <class T>
  T& Script() const {
    return *Level().GetComponent<T>();
  }
  bool Shown(const Ref<GameObject>& object) const { return object && object->activeInHierarchy(); }

  Vec2 ScreenOf(const Tower& tower) const;
  Vec2 ScreenOf(Vec2 world) const;
  // One frame with the mouse at `screen` and its buttons so.
  void Mouse(Vec2 screen, bool left, bool right = false);
  // Press on `from`, slide off and onto `to`, let go: with the left button all units go, with the right half.
  void Drag(const Tower& from, const Tower& to, bool rightButton = false);
  // Press and hold on a tower for `seconds`, then let go.
  void Hold(const Tower& tower, float seconds);
  // The garrisons of the three towers, to tell whether any of them produced.
  std::string Garrisons() const;
  bool Event(const std::string& name) const;
  // A flag as the profile file on disk holds it (a save is written a frame after it is asked for).
  static bool Saved(bool Profile::*flag);
};
