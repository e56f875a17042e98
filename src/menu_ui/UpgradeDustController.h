#pragma once
#include <string>

#include "menu_ui/BuildingType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Animator;
class ParticleEffect;
class Text;

// The dust cloud that stands in for a building while its upgrade runs: the countdown to the new level
// and the button that skips the rest of the wait for crystals.
class UpgradeDustController : public Component {
 public:
  // Shared by both clouds: the price and the building of the skip the speed-up window offers.
  static inline int speedUpCost = 0;
  static inline BuildingType speedUpBuildingType = BuildingType::Barracs;

  BuildingType buildingType = BuildingType::Barracs;
  Ref<Text> timerText;
  Ref<Animator> anim;
  Ref<ParticleEffect> upgradeParticles;
  int secondsToUnlock = 0;

  void Start() override;
  void OnDestroy() override;

  void UpdateTimer();
  void SkipClicked();
  void Close();
  void ShowUpgradeParticles();

  // H:MM:SS, hours unpadded: 3661 gives "1:01:01", 59 gives "0:00:59".
  static std::string FormatTime(int seconds);
  // Crystals for skipping the rest of a wait: one per started 12 seconds. Once the wait is over (the
  // upgrade completes at the next check) the skip is free; it never pays crystals out.
  static int SkipPrice(int secondsToUnlock);

 private:
  Routine CloseCRTN();
  Event::Token secondToken_ = 0;
};
