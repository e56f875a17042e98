#include <gtest/gtest.h>

#include <memory>

#include "flow/GameManager.h"
#include "gameplay/BattleWindows.h"
#include "menu_ui/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/GameFlow.h"

namespace {

// A lower layer reaches a higher manager only through the interface that manager registers. The
// registration must follow the manager's own Instance, or a lower layer would call a copy that is
// being destroyed, or one that is already gone.
template <class Manager, class Interface>
void ExpectRegisteredWhileItLives() {
  Log::SetEcho(false);
  auto world = std::make_unique<World>();
  const auto frame = [&] { world->Step(1.0f / 30.0f); };
  EXPECT_EQ(Interface::Current, nullptr);
  auto& first = world->CreateObject("First").AddComponent<Manager>();
  EXPECT_EQ(Interface::Current, &first);

  // A second copy (a scene loaded again) gives way and leaves the first registered.
  world->CreateObject("Second").AddComponent<Manager>();
  frame();
  EXPECT_EQ(Interface::Current, &first);
  EXPECT_EQ(Manager::Instance, &first);

  world->Destroy(&first.gameObject());
  frame();
  EXPECT_EQ(Interface::Current, nullptr);
  EXPECT_EQ(Manager::Instance, nullptr);

  // A new World starts with none, even when the old one ended with its manager alive.
  world->CreateObject("Third").AddComponent<Manager>();
  ASSERT_NE(Interface::Current, nullptr);
  world.reset();
  world = std::make_unique<World>();
  EXPECT_EQ(Interface::Current, nullptr);
  world.reset();
  Log::SetEcho(true);
}

TEST(RegisteredInterfacesTest, TheGameManagerIsTheGameFlowWhileItLives) {
  ExpectRegisteredWhileItLives<GameManager, GameFlow>();
}

TEST(RegisteredInterfacesTest, TheUIManagerIsTheBattleWindowsWhileItLives) {
  ExpectRegisteredWhileItLives<UIManager, BattleWindows>();
}

}  // namespace
