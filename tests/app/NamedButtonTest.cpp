/*
 * Builds a small world in memory and presses its buttons by name through NamedButton, checking
 * both whether the press went through and the reason given when it did not. SetUp makes two
 * canvases, and the one with the higher sorting order lies on top. Each pressing test adds its
 * buttons, steps the world once and then presses, with a counter per button showing which one was
 * reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/NamedButton.h"
#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

namespace {

// Two canvases as the game has them: the HUD with its buttons and, above it, an overlay whose window
// may cover them.
class NamedButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The echo setting outlives a single test, so TearDown turns it back on.
    Log::SetEcho(false);
    // Exactly half the canvases' reference resolution of 1080 x 1920, so the proportions agree.
    Screen::SetSize(540, 960);
    world = std::make_unique<World>();
    hud = &Canvas("HUD", 10);
    overlay = &Canvas("Overlay", 20);
  }
  void TearDown() override {
    world.reset();
    Log::SetEcho(true);
  }

  GameObject& Canvas(const char* name, int order) {
    GameObject& o = world->CreateObject(name);
    auto& canvas = o.AddComponent<UICanvas>();
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.sortingOrder = order;
    return o;
  }
  // A button at a place of its canvas that counts its clicks into `clicks`.
  GameObject& AddButton(GameObject& canvas, const char* name, Vec2 position, int& clicks) {
    // The handler keeps a reference to `clicks`, so the counter must live as long as the button
    // can be pressed.
    return UiKit::AddButton(canvas, name, {0.5f, 0.5f}, {200, 90}, position, name, [&clicks] { ++clicks; }).gameObject();
  }

  std::unique_ptr<World> world;
  // The world owns both canvases; these pointers are no longer valid once TearDown resets it.
  GameObject* hud = nullptr;
  GameObject* overlay = nullptr;
};

// "Button" may be left off only as a whole ending: "NextButtons" and "Buttonnext" do not match
// "next", nor does the partial name "nex".
TEST_F(NamedButtonTest, NamesMatchWithOrWithoutTheButtonWordInAnyCase) {
  struct Case {
    const char* object;
    const char* name;
    bool matches;
  } cases[] = {
      {"NextButton", "next", true},      {"NextButton", "NEXT", true},   {"Next", "next", true},
      {"SkipButton", "SkipButton", true}, {"NextButton", "nex", false},   {"NextButtons", "next", false},
      {"PauseButton", "settings", false}, {"Buttonnext", "next", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NamedButton::Matches(c.object, c.name), c.matches) << c.object << " / " << c.name;
}

TEST_F(NamedButtonTest, PressesOnlyAButtonThePlayerCouldPressNow) {
  int pause = 0, next = 0, skip = 0, close = 0;
  AddButton(*hud, "PauseButton", {-300, -800}, pause);
  AddButton(*hud, "NextButton", {0, 0}, next);
  GameObject& skipButton = AddButton(*hud, "SkipButton", {300, 0}, skip);
  // Still shown but not usable, which must give another reason than the inactive close button
  // below.
  skipButton.GetComponent<Button>()->interactable = false;
  // The overlay's window lies over the next button only, and holds a close button of its own.
  GameObject& window = UiKit::AddImage(*overlay, "Window", {0.5f, 0.5f}, {400, 400}, {0, 0}, Color::White()).gameObject();
  AddButton(*overlay, "CloseButton", {0, 500}, close).SetActive(false);
  world->Step(1.0f / 30.0f);

  struct Case {
    const char* name;
    bool pressed;
    std::string problem;
  } cases[] = {
      {"pause", true, ""},
      {"next", false, "the button 'next' is covered by 'Window'"},
      {"skip", false, "the button 'skip' is shown but switched off"},
      {"close", false, "the button 'close' is not shown now"},
      {"settings", false, "there is no button 'settings'"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_EQ(NamedButton::Press(*world, c.name, problem), c.pressed) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name;
  }
  EXPECT_EQ(pause, 1);
  // Counters only go up, so a sum of 0 proves that none of the three refused buttons ran its
  // handler.
  EXPECT_EQ(next + skip + close, 0);

  // Hiding the window uncovers the button at once, with no further step of the world.
  window.SetActive(false);
  std::string problem;
  EXPECT_TRUE(NamedButton::Press(*world, "next", problem)) << problem;
  EXPECT_EQ(next, 1);
}

// Both buttons lie at the same place. The overlay's order of 20 beats the HUD's 10, and the
// covered one neither gets a click nor makes the press fail.
TEST_F(NamedButtonTest, OfTwoShownButtonsOfOneNameTheTopCanvasWins) {
  int below = 0, above = 0;
  AddButton(*hud, "SettingsButton", {0, 0}, below);
  AddButton(*overlay, "SettingsButton", {0, 0}, above);
  world->Step(1.0f / 30.0f);
  std::string problem;
  EXPECT_TRUE(NamedButton::Press(*world, "settings", problem)) << problem;
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
}

}  // namespace
