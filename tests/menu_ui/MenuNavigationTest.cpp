/*
 * Slides the menu's panel container and the menu camera through a simulated world, one fixed 1/30
 * s step at a time, and checks where they end up. The fixture builds a canvas with a controller
 * and an empty container; its tests call the click methods directly, step the world and read the
 * container's position. Arrivals are counted through static OnMovementFinished events. The camera
 * test borrows the fixture's world but builds its own controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "menu_ui/MainMenuCameraController.h"
#include "menu_ui/MenuUIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

// A menu controller sliding a bare panel container between the castle (0) and the map (-1600).
class MenuNavigationTest : public ::testing::Test {
 protected:
  MenuNavigationTest() {
    Screen::SetSize(1080, 1920);
    GameObject& canvas = world.CreateObject("Menu");
    canvas.AddComponent<UICanvas>();
    menu = &canvas.AddComponent<MenuUIController>();
    GameObject& panels = world.CreateObject("PanelsContainer", &canvas);
    RectTransform::Of(panels).Stretch();
    menu->PanelsContainer = &panels;
    menu->mapPosition = {-1600.0f, 200.0f, 0.0f};
    MenuUIController::OnMovementFinished.Subscribe([this] { ++finished; });
    world.Step(kStep);
  }
  float X() const { return menu->PanelsContainer->GetComponent<RectTransform>()->anchoredPosition.x; }

  World world;
  MenuUIController* menu = nullptr;
  int finished = 0;
};

TEST_F(MenuNavigationTest, TheSlideFollowsItsCurveClampedSoItNeverPassesTheTargetOrTheStart) {
  struct Case {
    const char* name;
    AnimationCurve curve;
  };
  const std::vector<Case> cases = {
      {"overshooting", AnimationCurve({{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}})},
      {"dipping below the start", AnimationCurve({{0.0f, 0.0f, 0.0f, -4.0f}, {0.4f, -0.6f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}})},
      {"ending short of 1 at its last key", AnimationCurve::Linear(0.0f, 0.0f, 1.2f, 1.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu->movement = c.curve;
    menu->transitionTime = 0.5f;
    menu->ClickedMap();
    float lowest = X(), highest = X();
    // A 0.5 s slide takes about 15 steps, so the bound of 30 turns a slide that never ends into a
    // failure below instead of a hang.
    for (int i = 0; i < 30 && menu->transitioning; ++i) {
      world.Step(kStep);
      lowest = std::min(lowest, X());
      highest = std::max(highest, X());
    }
    EXPECT_FALSE(menu->transitioning);
    EXPECT_GE(lowest, -1600.0f - 1e-3f) << "passed the target";
    EXPECT_LE(highest, 0.0f + 1e-3f) << "went back past the start";
    // The linear curve has its last key at 1.2, so at time 1 it has only reached 1 / 1.2, about
    // 0.83, and the container need not land on the target.
    if (c.curve.keys().back().time <= 1.0f) {
      EXPECT_NEAR(X(), -1600.0f, 1e-3f);
    }
    menu->ClickedCastle();
    for (int i = 0; i < 30 && menu->transitioning; ++i) world.Step(kStep);
    // Put back by hand: with a curve that ends short, the way back need not reach 0, and the next
    // case measures from a start at 0.
    menu->PanelsContainer->GetComponent<RectTransform>()->anchoredPosition = {0.0f, 0.0f};
  }
}

TEST_F(MenuNavigationTest, ATransitionTimeOfZeroOrLessJumpsStraightToTheEnd) {
  for (float time : {0.0f, -1.0f}) {
    SCOPED_TRACE(time);
    menu->transitionTime = time;
    const int before = finished;
    // No step follows the click, so the whole move, y included, and its single event must happen
    // inside the call.
    menu->ClickedMap();
    EXPECT_FALSE(menu->transitioning);
    EXPECT_NEAR(X(), -1600.0f, 1e-3f);
    EXPECT_NEAR(menu->PanelsContainer->GetComponent<RectTransform>()->anchoredPosition.y, 200.0f, 1e-3f);
    EXPECT_EQ(finished, before + 1);
    menu->ClickedCastle();
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
  }
}

TEST_F(MenuNavigationTest, TheCameraCompanionStartsAtTheCastleAndSlidesToEachPlace) {
  auto& camera = world.CreateObject("MenuCamera").AddComponent<MainMenuCameraController>();
  camera.castlePosition = {1.0f, 2.0f, -10.0f};
  camera.mapPosition = {9.0f, 2.0f, -10.0f};
  camera.transitionTime = 0.3f;
  int arrived = 0;
  MainMenuCameraController::OnMovementFinished.Subscribe([&arrived] { ++arrived; });
  world.Step(kStep);
  // The first step places the camera at the castle. That placement must not count as an arrival,
  // since the total below is 1.
  EXPECT_FLOAT_EQ(camera.gameObject().transform.localPosition.x, 1.0f);
  camera.MoveToMapPos();
  // Five steps are 0.17 s of the 0.3 s slide, so the camera is still under way; the ten after them
  // bring it to 0.5 s, past the end.
  for (int i = 0; i < 5; ++i) world.Step(kStep);
  EXPECT_GT(camera.gameObject().transform.localPosition.x, 1.0f);
  EXPECT_LT(camera.gameObject().transform.localPosition.x, 9.0f);
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  EXPECT_FLOAT_EQ(camera.gameObject().transform.localPosition.x, 9.0f);
  EXPECT_EQ(arrived, 1);
}

}  // namespace
