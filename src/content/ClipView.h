#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Animator;
class Graphic;
class RectTransform;

// Shows an animator's clips on a UI graphic: for the state being played, the graphic's alpha (and,
// when given, its position) as a function of the clip's progress from 0 to 1. States without an entry
// show `restAlpha`.
class ClipView : public Component {
 public:
  using Curve = std::function<float(float)>;
  using Path = std::function<Vec2(float)>;

  Ref<Animator> animator;
  Ref<Graphic> graphic;
  float restAlpha = 0.0f;
  std::map<std::string, Curve, std::less<>> alphaByState;
  std::map<std::string, Path, std::less<>> pathByState;

  void LateUpdate() override;
};
