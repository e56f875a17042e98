/*
 * Plays one continuous road through the running game with clicks and tower drags: start-up, menu,
 * a won first level, the next level, a defeat, and back to the menu. The fixture turns towers into
 * pointer gestures and repeats them until the battle ends. Each stage needs the state left by the
 * one before, so the test waits with RunUntil for a condition before it acts again. At the end the
 * log and the analytics events are compared with the order in which the stages ran.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FlowFixture.h"
#include "flow/GameManager.h"
#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/UIManager.h"
#include "persistence/LocalSave.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

namespace {

// Checks Instance first because it is null while no gameplay scene is loaded, which lets RunUntil
// poll this during a scene change.
bool BattleRunning() {
  return GameplayManager::Instance && GameplayManager::Instance->LevelReady && !GameplayManager::Instance->paused;
}

// Whether `wanted` appears in `seen` in this order, other entries in between.
bool InOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
  // `next` is the position of the wanted entry still to be found, and it moves only on a match.
  // Seen {a, x, b} with wanted {a, b} ends at 2, the size, so true; wanted {b, a} stops at 1, so
  // false. An empty `wanted` is true.
  std::size_t next = 0;
  for (const auto& s : seen)
    if (next < wanted.size() && s == wanted[next]) ++next;
  return next == wanted.size();
}

class BattleRoadTest : public FlowFixture {
 protected:
  // Drops the depth of the projected point, as the pointer takes a flat screen position.
  Vec2 ScreenOf(const GameObject& object) const {
    const Vec3 p = Camera::main()->WorldToScreenPoint(object.transform.position());
    return {p.x, p.y};
  }
  // The player's drag from one tower onto another.
  void Drag(const GameObject& from, const GameObject& to) {
    // The pointer first rests unpressed on the tower, so that the press begins there. Each state
    // then gets frames of its own; without them the game would see only the last position and no
    // drag.
    world->pointer().SetMouse(ScreenOf(from), false, false);
    Frames(1);
    world->pointer().SetMouse(ScreenOf(from), true, false);
    Frames(2);
    world->pointer().SetMouse(ScreenOf(to), true, false);
    Frames(2);
    world->pointer().SetMouse(ScreenOf(to), false, false);
    Frames(1);
  }
  // Takes the neutral towers first, then streams every friendly tower that is not streaming yet at an
  // enemy tower, looking again every few seconds, until the battle ends.
  bool WinByGestures(float seconds) {
    // `t` counts only the three-second pauses. The six frames of each drag come on top, so the
    // battle may run longer than `seconds`.
    for (float t = 0.0f; t < seconds && !GameplayManager::gameOver; t += 3.0f) {
      GameplayManager& gm = *GameplayManager::Instance;
      const auto& targets = !gm.NeutralTowersObj.empty() ? gm.NeutralTowersObj : gm.EnemyTowersObj;
      const Ref<GameObject> target = targets.empty() ? Ref<GameObject>() : targets.front();
      // A copy, because each drag runs frames in which the battle goes on and the manager's own
      // list may change under the loop.
      const auto friends = gm.FriendlyTowersObj;
      for (const auto& tower : friends) {
        if (!tower || !target || tower->isDestroyPending()) continue;
        if (!gm.TowerConnectionExists(tower->GetComponent<Tower>()->id)) Drag(*tower, *target);
      }
      Frames(static_cast<int>(3.0f / kStep));
    }
    // True means only that the battle ended, won or lost; the caller checks lastResult for the
    // outcome.
    return GameplayManager::gameOver;
  }
  // This name hides the component type inside the fixture, which is why the tests write ::Button
  // for the component.
  GameObject& Button(const Ref<GameObject>& group, const char* name) {
    GameObject* found = group ? Child(*group, name) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
};

TEST_F(BattleRoadTest, FromStartUpThroughAWonLevelAndTheNextBackToTheMenu) {
  WriteProfile([](Profile& p) { p.Tut1Finished = p.Tut2Finished = p.MenuTutFinished = true; });
  StartUp();
  Click(*flow().PlayButton);
  ASSERT_TRUE(RunUntil([this] { return flow().MenuContainer->activeInHierarchy() && !GameManager::fadedOut; }, 5.0f));

  // The map offers the first level only.
  Click(*Child(*flow().DockBar, "Map"));
  ASSERT_TRUE(RunUntil([] { return !MenuUIController::Instance->transitioning; }, 2.0f));
  GameObject& level1 = *Child(*flow().MenuContainer, "Level1Button");
  // Both buttons are used by reference across the battles: the menu is only deactivated meanwhile,
  // and level2 is looked at again at the end.
  GameObject& level2 = *Child(*flow().MenuContainer, "Level2Button");
  EXPECT_TRUE(level1.GetComponent<::Button>()->interactable);
  EXPECT_FALSE(level2.GetComponent<::Button>()->interactable);
  Click(level2);
  EXPECT_FALSE(SceneManager::IsLoaded(GameManager::kGameplayScene)) << "a locked level started";
  Click(level1);
  ASSERT_TRUE(RunUntil([] { return Countdown::countdownFinished; }, 15.0f)) << "no countdown";
  ASSERT_TRUE(RunUntil(BattleRunning, 2.0f));
  // levelNo counts from 0, while the button names, log lines and events count from 1.
  EXPECT_EQ(GameplayManager::Instance->levelNo, 0);
  EXPECT_FALSE(flow().MenuContainer->activeInHierarchy());

  ASSERT_TRUE(WinByGestures(240.0f)) << "the battle did not end";
  // Compared as an optional, so a missing result fails just as a defeat does.
  EXPECT_EQ(GameplayManager::Instance->lastResult, std::optional<bool>(true));
  UIManager& ui = *UIManager::Instance;
  // The battle opens the window a second after its end, and the window reveals itself over 2.3 s.
  ASSERT_TRUE(RunUntil([&] { return ui.WinGameButtons && ui.WinGameButtons->activeInHierarchy(); }, 4.0f));
  Frames(2);
  const auto saved = LocalSave::Read();
  ASSERT_TRUE(saved.profile) << "no user_data";
  EXPECT_EQ(saved.profile->LevelReached, 1);
  // The first 150 is what the profile started with, as the test set no coins of its own; the
  // second is the reward.
  EXPECT_EQ(saved.profile->Coins, 150 + 150) << "a first win with its three stars pays 150 coins";
  ASSERT_FALSE(saved.profile->Star3InLevels->empty());
  EXPECT_TRUE(saved.profile->Star3InLevels->front());

  Click(Button(ui.WinGameButtons, "Next"));
  EXPECT_TRUE(GameManager::loadingScreenActive);
  ASSERT_TRUE(RunUntil(BattleRunning, 15.0f)) << "the next level never started";
  EXPECT_EQ(GameplayManager::Instance->levelNo, 1);
  EXPECT_FALSE(GameManager::loadingScreenActive);
  EXPECT_FALSE(ui.EndGameDimm->activeInHierarchy());

  // The second battle is given up as lost; its end window leads back to the menu.
  GameplayManager::Instance->GameOver(false);
  ASSERT_TRUE(RunUntil([&] { return ui.LoseGameButtons->activeInHierarchy(); }, 3.0f));
  Click(Button(ui.LoseGameButtons, "Menu"));
  ASSERT_TRUE(RunUntil([] { return !GameManager::loadingScreenActive && !GameManager::fadedOut; }, 10.0f));
  Frames(1);
  EXPECT_TRUE(flow().MenuContainer->activeInHierarchy());
  EXPECT_FALSE(SceneManager::IsLoaded(GameManager::kGameplayScene));
  EXPECT_EQ(GameplayManager::Instance, nullptr);
  EXPECT_TRUE(level2.GetComponent<::Button>()->interactable) << "the map did not refresh on the way back";

  EXPECT_TRUE(LoggedInOrder({"Device Type: Phone", "play", "pause", "unpause", "Level 1: victory, +150 coins", "pause",
                             "unpause", "Level 2: defeat"}));
  EXPECT_TRUE(InOrder(Events(), {"play_button_click", "lv_1_load_imp", "lv_1_win_imp", "lv_1_next_click",
                                 "lv_2_load_imp", "lv_2_lose_imp", "lv_2_home_click", "loading_screen_start_imp",
                                 "loading_screen_end_imp"}))
      << ::testing::PrintToString(Events());
}

}  // namespace
