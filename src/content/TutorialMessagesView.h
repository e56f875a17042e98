#pragma once
#include "helpers/ENUM_Device_Type.h"

class GameObject;

// A battle tutorial as its level carries it: the tutorial's controller on the level's root, wired to
// the level's three towers, and its message layer (a screen layer of its own over the battle HUD,
// under the menu windows) with one panel a step, the next and skip buttons, the panels' pictures
// and the hints that show the player where to press or drag. The panels sit in the band between the
// grey tower and the enemy's, clear of every tower of the shipped tutorial levels.
class TutorialMessagesView {
 public:
  // Puts tutorial `tutNo` (0, 1 or 2) on the root of its level; the root's towers are in place.
  static void Build(GameObject& levelRoot, int tutNo, ENUM_Device_Type device);
};
