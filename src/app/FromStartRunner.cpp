/*
 * Plays a script from start-up for a set length of game time, then writes the state. Gestures go
 * in before each step, so a frame already sees the input due at its start.
 */
#include "app/FromStartRunner.h"

#include "app/AppOptions.h"
#include "app/BattleRunner.h"
#include "app/HeadlessLoop.h"
#include "platform/core/World.h"
#include "platform/render/NullRenderer.h"

FromStartRunner::FromStartRunner(World& world, const AppOptions& options, GestureScript gestures)
    : world_(world), options_(options), gestures_(std::move(gestures)) {}

int FromStartRunner::Run() {
  NullRenderer renderer;
  world_.SetRenderer(&renderer);
  double time = 0.0;
  // The tolerance keeps a sum short by rounding alone from playing one more frame.
  while (time < options_.seconds - 1e-9) {
    gestures_.PlayUntil(world_, time);
    BattleRunner::Step(world_, options_);
    time += HeadlessLoop::kStep;
  }
  // The renderer is local to this method, so the World must let go of it before the return.
  world_.SetRenderer(nullptr);
  // The battle runner's state, which also says where the player is.
  const std::string state = BattleRunner(world_, options_, GestureScript()).StateJson(time);
  // Sent after the state is taken, so nothing done on quitting shows in it.
  world_.SendApplicationQuit();
  return BattleRunner::WriteState(options_, state) ? 0 : 1;
}
