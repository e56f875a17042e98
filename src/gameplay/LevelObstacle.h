#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

class SpriteRenderer;

// Gives an obstacle one of its looks at random.
class LevelObstacle : public Component {
 public:
  Ref<SpriteRenderer> sr;
  std::vector<std::string> sprites;  // sprite names

  void Start() override;
};
