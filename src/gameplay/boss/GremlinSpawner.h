#pragma once
#include <string>

#include "platform/core/Component.h"

// A spawn point of the troll's summons: releases gremlins, small enemy units that belong to no tower,
// toward one of the player's towers, half a second apart. Its releases run on their own, so they go
// on when the troll dies.
class GremlinSpawner : public Component {
 public:
  std::string gremlin;  // the gremlin's object template

  void DeployGremlins(GameObject* target, int count);

 private:
  Routine DeployGremlinsCRTN(Ref<GameObject> target, int count);
};
