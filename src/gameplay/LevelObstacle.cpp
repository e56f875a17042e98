#include "gameplay/LevelObstacle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Random.h"
#include "platform/render/SpriteRenderer.h"

void LevelObstacle::Start() {
  if (sprites.empty()) {
    Log::Error("Obstacle '" + gameObject().name + "' has no sprites to choose from");
    return;
  }
  // Obstacles created in the same tick share a look: the seed is the tick count cut to 32 bits.
  Random r = Random::FromClock();
  const int draw = r.Next(0, 100);
  if (sr) sr->sprite = Sprite::Find(sprites[static_cast<std::size_t>(draw) % sprites.size()]);
}
