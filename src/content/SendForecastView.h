#pragma once
#include <string>

#include "gameplay/SendForecast.h"
#include "platform/core/Component.h"

class RectTransform;
class Text;
class Tower;
struct Tunables;

// While the player drags a stream from a tower over another one, a small plate next to the arrow's
// head says what the release would do: "14 → 11" (soldiers that get there against what stands in the
// way) with a tick when the tower would fall and a cross when it would hold. It reads the drag and the
// battle each frame and changes neither.
class SendForecastView : public Component {
 public:
  Ref<RectTransform> plate;
  Ref<Text> numbers;
  Ref<Text> mark;
  SendForecast::Pace pace;

  void LateUpdate() override;

  // "14 → 11" (or "+14" onto a tower of the player's) and the mark "✓", "✗" or "".
  static std::string Numbers(const SendForecast::Result& result);
  static std::string Mark(const SendForecast::Result& result);

  static SendForecastView& Build(World& world, const Tunables& tunables);
};
