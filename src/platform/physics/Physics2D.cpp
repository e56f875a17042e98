#include "platform/physics/Physics2D.h"

void Physics2D::Step(float /*deltaTime*/) { (void)world_; }
