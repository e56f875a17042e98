/*
 * Checks when the UI manager's windows appear and disappear, by opening them through its methods
 * and stepping a simulated world to chosen moments. The not-enough windows show at once and stay
 * flagged as open until their closing animation ends. The end-of-battle window works the other way
 * round: it reveals itself in timed stages and closes immediately. UIManager::UIOpen sums up the
 * windows' open flags, so the tests check it beside the visible objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/MenuWindowsView.h"
#include "flow/GameManager.h"
#include "menu_ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

// The UI manager's overlay with its not-enough windows and end-of-battle window, and a game flow that
// knows twelve levels.
class UIManagerWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    world = std::make_unique<World>();
    Screen::SetSize(1080, 1920);  // after the World, which sets the default size
    GameObject& ui = world->CreateObject("UI");
    ui.AddComponent<UICanvas>().referenceResolution = {1080.0f, 1920.0f};
    manager = &ui.AddComponent<UIManager>();
    MenuWindowsView::BuildNotEnoughWindows(ui, *manager);
    MenuWindowsView::BuildEndGameWindow(ui, *manager);
    world->CreateObject("GameManager").AddComponent<GameManager>().NumberOfLevels = 12;
    Frames(1);
  }
  void TearDown() override {
    world.reset();
    Log::SetEcho(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kStep);
  }
  // Rounds to the nearest frame: 0.9 s becomes 27 frames. Without the added half, a quotient a
  // hair under 27 would be cut to 26.
  void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }
  // A reference that is not set counts as hidden, and so does an object whose parent is inactive.
  static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  GameObject& CoinsWon() const { return *manager->VictoryPanel->GetChild(1); }

  std::unique_ptr<World> world;
  UIManager* manager = nullptr;
};

TEST_F(UIManagerWindowsTest, NotEnoughWindowsOpenAtOnceAndCloseAfterTheirAnimation) {
  // Pointers to members let one test body drive both windows.
  struct Case {
    const char* name;
    void (UIManager::*open)();
    void (UIManager::*close)();
    bool UIManager::*flag;
    Ref<GameObject> UIManager::*window;
    Ref<GameObject> UIManager::*dimmer;
  };
  const std::vector<Case> cases = {
      {"not enough gold", &UIManager::OpenNEG, &UIManager::CloseNEG, &UIManager::negOpen,
       &UIManager::BuildingNEGContainer, &UIManager::BuildingNEGDimm},
      {"not enough crystals", &UIManager::OpenNEC, &UIManager::CloseNEC, &UIManager::necOpen,
       &UIManager::BuildingNECContainer, &UIManager::BuildingNECDimm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIManager& m = *manager;
    EXPECT_FALSE(UIManager::UIOpen);
    (m.*c.open)();
    EXPECT_TRUE(m.*c.flag);
    EXPECT_TRUE(UIManager::UIOpen);
    EXPECT_TRUE(Shown(m.*c.window));
    EXPECT_TRUE(Shown(m.*c.dimmer));
    Frames(7);
    (m.*c.close)();
    Frames(1);
    EXPECT_EQ((m.*c.window)->GetComponent<Animator>()->currentStateName(), "Close");
    // Together with the frame above this makes nine, 0.30 s. The next two bring it to eleven, 0.37
    // s, so the 0.33 s end falls safely between the checks.
    Frames(8);  // 0.3 s: still closing
    EXPECT_TRUE(m.*c.flag);
    EXPECT_TRUE(UIManager::UIOpen) << "UIOpen cleared before the window was gone";
    EXPECT_TRUE(Shown(m.*c.window));
    Frames(2);  // past 0.33 s
    EXPECT_FALSE(m.*c.flag);
    EXPECT_FALSE(UIManager::UIOpen);
    EXPECT_FALSE(Shown(m.*c.window));
    EXPECT_FALSE(Shown(m.*c.dimmer));
  }
}

TEST_F(UIManagerWindowsTest, UIOpenFollowsEveryOpenWindowAndCloseAllClosesThemAll) {
  for (bool UIManager::*flag : {&UIManager::settingsOpen, &UIManager::buildingUpgradeOpen, &UIManager::buildingInfoOpen,
                                &UIManager::negOpen, &UIManager::necOpen, &UIManager::speedUpOpen, &UIManager::endGameOpen}) {
    manager->*flag = true;
    // The flags are plain bools and no frame passes here, so UIOpen has to be worked out from them
    // when it is read. Each flag is raised alone to show that it suffices.
    EXPECT_TRUE(UIManager::UIOpen);
    manager->*flag = false;
    EXPECT_FALSE(UIManager::UIOpen);
  }
  manager->OpenNEG();
  manager->OpenNEC();
  manager->CloseAllOpenWindows();
  EXPECT_TRUE(UIManager::UIOpen) << "the windows are still closing";
  Seconds(0.4f);
  EXPECT_FALSE(manager->negOpen);
  EXPECT_FALSE(manager->necOpen);
  EXPECT_FALSE(UIManager::UIOpen);
}

TEST_F(UIManagerWindowsTest, TheEndOfBattleWindowRevealsItselfStepByStep) {
  struct Case {
    const char* name;
    bool win;
    // Levels count from 0, so with twelve levels 11 is the last; anything beyond is treated like
    // it, and -1 marks a tutorial.
    int coins, levelNo;
    bool coinsShown;                // the coins won and their burst
    float buttonsAt;                // seconds after the open
    Ref<GameObject> UIManager::*buttons;
  };
  const std::vector<Case> cases = {
      {"a paid win", true, 150, 3, true, 2.3f, &UIManager::WinGameButtons},
      {"a win of the last level", true, 50, 11, true, 2.3f, &UIManager::WinGameButtonsLastLevel},
      {"a win past the last level", true, 50, 14, true, 2.3f, &UIManager::WinGameButtonsLastLevel},
      {"a win that pays nothing", true, 0, 3, false, 1.3f, &UIManager::WinGameButtons},
      {"a defeat", false, 0, 3, false, 1.3f, &UIManager::LoseGameButtons},
      {"a tutorial's end, even with coins", true, 150, -1, false, 1.3f, &UIManager::TutEndButtons},
  };
  const std::vector<Ref<GameObject> UIManager::*> groups = {&UIManager::WinGameButtons, &UIManager::WinGameButtonsLastLevel,
                                                            &UIManager::LoseGameButtons, &UIManager::TutEndButtons};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIManager& m = *manager;
    m.OpenEndGamePannel(c.win, c.coins, c.levelNo);
    EXPECT_TRUE(UIManager::UIOpen);
    // The times add up from the open: 0.9 s here, then 1.1 s, and for a paid win 1.6 s and 2.1 s.
    // Changing one wait shifts every later check.
    Seconds(0.9f);
    EXPECT_FALSE(Shown(m.EndGameDimm)) << "shown before its second";
    Seconds(0.2f);  // 1.1 s
    EXPECT_TRUE(Shown(m.EndGameDimm));
    EXPECT_EQ(Shown(m.VictoryPanel), c.win);
    EXPECT_EQ(Shown(m.DefeatPanel), !c.win);
    EXPECT_FALSE(CoinsWon().activeSelf());
    if (c.coinsShown) {
      Seconds(0.5f);  // 1.6 s: the coins won count up
      EXPECT_TRUE(CoinsWon().activeSelf());
      EXPECT_FALSE(m.WinCoinsParticles->isPlaying());
      Seconds(0.5f);  // 2.1 s: counted, and the burst
      EXPECT_EQ(CoinsWon().GetChild(0)->GetComponent<Text>()->text, std::to_string(c.coins));
      EXPECT_TRUE(m.WinCoinsParticles->isPlaying());
    }
    for (auto group : groups) EXPECT_FALSE(Shown(m.*group)) << "buttons before the reveal ended";
    // Waits until 0.1 s after the buttons are due. A paid win is at 2.1 s, so 2.3 - 2.1 + 0.1 =
    // 0.3 s more; the others are at 1.1 s and also wait 1.3 - 1.1 + 0.1 = 0.3 s.
    Seconds(c.buttonsAt - (c.coinsShown ? 2.1f : 1.1f) + 0.1f);
    for (auto group : groups) EXPECT_EQ(Shown(m.*group), group == c.buttons);
    EXPECT_EQ(CoinsWon().activeSelf(), c.coinsShown);

    m.CloseEndGamePannels();
    EXPECT_FALSE(UIManager::UIOpen);
    EXPECT_FALSE(Shown(m.EndGameDimm));
    // Looks at each group's own flag, because a group left active under a hidden parent would pass
    // Shown and then reappear with the next open.
    for (auto group : groups) EXPECT_FALSE((m.*group)->activeSelf());
    // Stopped by hand, since the next paid win expects the burst not to be playing at 1.6 s.
    m.WinCoinsParticles->Stop(true);
  }
}

TEST_F(UIManagerWindowsTest, ClosingTheEndWindowDuringItsRevealStopsIt) {
  manager->OpenEndGamePannel(true, 150, 0);
  // At 1.2 s the window is up but its buttons are not due until 2.3 s. The wait after closing runs
  // to 3.2 s, so a reveal that kept going would have shown them.
  Seconds(1.2f);
  manager->CloseEndGamePannels();
  Seconds(2.0f);
  EXPECT_FALSE(Shown(manager->EndGameDimm));
  EXPECT_FALSE(manager->WinGameButtons->activeSelf()) << "a stale reveal brought its buttons back";
}

}  // namespace
