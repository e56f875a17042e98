#pragma once
#include "platform/core/Component.h"

class Boss;
class Image;
class Text;

// A boss's remaining health as a number and a fill bar; the bar eases toward each new share.
class BossHealthCounter : public Component {
 public:
  Ref<::Boss> boss;
  Ref<Image> CapFill;
  int StepsForFillUpdate = 8;
  Ref<Text> counter;
  RoutineHandle CapFillCRTN;

  void Start() override;

  void SetCount();
  void SetCapFill(float amount);
  void UpdateHealthFill();

 private:
  float Share() const;
  Routine FillCRTN(float amount);
};
