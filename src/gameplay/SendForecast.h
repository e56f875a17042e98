#pragma once
#include <optional>

class Tower;

// What streaming a friendly tower's garrison onto a tower would do, worked out before the release from
// the battle's own rules: the path the grid would give the soldiers, the walk's pace, the deploy
// interval, the target's production, every soldier already walking to the target and every stream
// aimed at it, the target's own outgoing stream, and the archers whose range the path crosses.
// Soldiers produced during the stream and fights on the way with soldiers walking the other way are
// left out, so a forecast that says "taken" errs on the safe side. It reads the battle and changes
// nothing in it.
class SendForecast {
 public:
  // Values of the unit and arrow templates and the frame length the routines advance by.
  struct Pace {
    float unitMoveTime = 0.3f;
    float arrowFlight = 0.3f;
    float frameSeconds = 1.0f / 30.0f;
  };
  struct Result {
    int arriving = 0;    // the source's soldiers that reach the target alive
    int defenders = 0;   // what stands against them when they arrive (when the tower falls, if it does)
    bool takes = false;  // the target would end up the player's
    bool reinforces = false;  // the target is already the player's: the soldiers join it
    float lastArrival = 0.0f;  // seconds from the release to the last soldier's arrival
  };

  // None when there is nothing to forecast: no battle, the source has no soldiers, or no path leads there.
  static std::optional<Result> Of(const Tower& source, const Tower& target, const Pace& pace);
};
