#pragma once
#include "platform/core/Component.h"

class Image;
class Text;
class Tower;

// A tower's garrison display: the number, the capacity ring and the production ring.
class UnitCounter : public Component {
 public:
  Ref<::Tower> tower;
  Ref<Image> CapFill;
  Ref<Image> UnitFill;
  Ref<Text> counter;
  int StepsForFillUpdate = 8;
  RoutineHandle CapFillCRTN;

  void Start() override;
  void SetCount();
  void SetCapFill(float amount);
  void DoGenUnitCycle();

 private:
  Routine SetCapFillCoroutine(float amount);
  Routine DoUnitGenCycleCRTN();
};
