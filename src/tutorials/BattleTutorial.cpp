/*
 * Runs one script routine at a time for a battle tutorial and keeps track of what must be undone
 * when it ends. Launch replaces the running script, a first skip stops it and lets the idle towers
 * go, and Listen records each subscription so that OnDestroy can drop them all. Listeners may
 * capture this, so a subclass that overrides OnDestroy must still reach StopListening.
 */
#include "tutorials/BattleTutorial.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "persistence/XmlSaver.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
// The name the battle gives the friendly tower that replaces a captured one.
constexpr const char* kCapturedTowerName = "Human tower(Clone)";
}  // namespace

std::string BattleTutorial::ShownPanel() const {
  // activeInHierarchy also rules out a panel whose parent is hidden; with several shown, the first
  // in Panels order is named.
  for (const Ref<GameObject>& panel : Panels())
    if (panel && panel->activeInHierarchy()) return panel->name;
  return {};
}

const BattleTutorial* BattleTutorial::Current(const World& world) { return world.FindObjectOfType<BattleTutorial>(); }

void BattleTutorial::OnDestroy() { StopListening(); }

void BattleTutorial::Listen(Event& event, std::function<void()> listener) {
  listening_.emplace_back(&event, event.Subscribe(std::move(listener)));
}

void BattleTutorial::StopListening() {
  for (auto& [event, token] : listening_) event->Unsubscribe(token);
  listening_.clear();
}

void BattleTutorial::Launch(Routine routine) {
  StopScript();
  script_ = StartRoutine(std::move(routine));
}

void BattleTutorial::StopScript() {
  if (script_) StopRoutine(script_);
  script_ = {};
}

bool BattleTutorial::TakeSkip(bool battleEnded) {
  if (skipped_ || battleEnded) return false;
  skipped_ = true;
  StopScript();
  ReleaseIdle();
  return true;
}

bool BattleTutorial::Leaving() const { return gameObject().isDestroyPending(); }

void BattleTutorial::HoldIdle(std::initializer_list<Ref<Tower>> towers) {
  idle_.assign(towers.begin(), towers.end());
  // One subscription serves later holds too, because the listener reads idle_ at each resume;
  // ReleaseIdle only empties the list, leaving it nothing to stop.
  if (idleListening_) return;
  idleListening_ = true;
  // The towers hear the resume first (they subscribed on their first frame) and are stopped again here.
  Listen(GameplayManager::_unpause, [this] {
    for (const Ref<Tower>& tower : idle_)
      if (tower) tower->StopGeneratingUnits();
  });
}

void BattleTutorial::ReleaseIdle() { idle_.clear(); }

// The deadline is fixed when this is called, not when the wait first checks it: made at time 10
// for 2 seconds, it holds from 11.999999, or earlier once sooner returns true.
std::function<bool()> BattleTutorial::SecondsOr(float seconds, std::function<bool()> sooner) {
  // The same tolerance as the engine's own waits of seconds.
  const double until = Time::time + seconds - 1e-6;
  return [until, sooner = std::move(sooner)] { return Time::time >= until || sooner(); };
}

void BattleTutorial::TakeCapturedTower() {
  for (GameObject* child : gameObject().children()) {
    // A tower already awaiting destruction can still be among the children and must not be taken
    // for the new one.
    if (child->name != kCapturedTowerName || child->isDestroyPending()) continue;
    if (Tower* tower = child->GetComponent<Tower>()) {
      NeutralTower = tower;
      return;
    }
  }
}

void BattleTutorial::Allow(const Ref<Tower>& tower, std::initializer_list<bool Tower::*> flags, bool on) {
  if (!tower) return;
  for (bool Tower::*flag : flags) (*tower).*flag = on;
}

void BattleTutorial::Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void BattleTutorial::SaveProfile() {
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
}

void BattleTutorial::Pause(bool invoke) {
  if (GameplayManager::Instance) GameplayManager::Instance->Pause(invoke);
}

void BattleTutorial::Unpause(bool invoke) {
  if (GameplayManager::Instance) GameplayManager::Instance->Unpause(invoke);
}
