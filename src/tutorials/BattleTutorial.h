#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

class Tower;

// What the three battle tutorials share: the level's three towers, the listeners they keep for their
// lifetime, one tutorial routine at a time, and the chores of switching tower permissions, showing
// message panels and saving a finished tutorial.
class BattleTutorial : public Component {
 public:
  Ref<Tower> FriendlyTower;
  Ref<Tower> NeutralTower;  // after its capture, the tower that replaced it
  Ref<Tower> _EnemyTower;

  // The tutorial's number as the battle manager counts it (0 for the first).
  virtual int Number() const = 0;
  virtual std::string StepName() const = 0;
  // The name of the message panel shown now, or empty.
  std::string ShownPanel() const;
  // The tutorial of the battle in play, if any.
  static const BattleTutorial* Current(const World& world);

  void OnDestroy() override;

 protected:
  // The message panels, in the order a player meets them.
  virtual std::vector<Ref<GameObject>> Panels() const = 0;

  // Subscribes for the component's lifetime (or until StopListening).
  void Listen(Event& event, std::function<void()> listener);
  void StopListening();
  // Starts the tutorial routine, ending one that runs: a script never runs twice beside itself.
  void Launch(Routine routine);
  void StopScript();
  // The first press of skip before the battle's end: the script stops there. False for any other
  // press (a second one while the menu loads would pay or save again).
  bool TakeSkip(bool battleEnded);
  // Whether this controller's level is being torn down (a reset raises its events over the old level).
  bool Leaving() const;

  // While a step waits for the player with the towers idle, they stay idle: a resume by someone else
  // (the HUD's pause control) would otherwise set them producing.
  void HoldIdle(std::initializer_list<Ref<Tower>> towers);
  void ReleaseIdle();

  // A condition for WaitUntil: `seconds` of game time have passed since it was made, or `sooner` holds.
  static std::function<bool()> SecondsOr(float seconds, std::function<bool()> sooner);

  // Among the direct children of the controller's object, the friendly tower a capture put in place.
  void TakeCapturedTower();
  // Switches the named permission flags of a tower, if it still stands.
  static void Allow(const Ref<Tower>& tower, std::initializer_list<bool Tower::*> flags, bool on);
  static void Show(const Ref<GameObject>& object, bool shown);
  static void SaveProfile();
  static void Pause(bool invoke);
  static void Unpause(bool invoke);

 private:
  std::vector<std::pair<Event*, Event::Token>> listening_;
  RoutineHandle script_{};
  bool skipped_ = false;
  std::vector<Ref<Tower>> idle_;
  bool idleListening_ = false;
};
