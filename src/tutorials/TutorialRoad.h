#pragma once

// Where the battle tutorials come in a player's road. The first runs from Play until it is finished
// (won, lost or skipped). Then the second (half sends) is due: it comes before the next regular level
// the player starts, or straight after the first with the end window's next. The third (the upgrade
// wheel) is due once the castle allows an in-battle upgrade (barracks or archer tower above level 0).
// A skipped tutorial counts as finished.
class TutorialRoad {
 public:
  static constexpr int kNone = -1;
  // The tutorial to play before the next regular level, or kNone.
  static int Due();
};
