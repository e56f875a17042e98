#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/GameManager.h"
#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "menu_ui/MenuUIController.h"
#include "gameplay/Tower.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/PointerInput.h"
#include "content/BattleArt.h"
#include "content/LevelScreen.h"
#include "helpers/DeviceTypeChecker.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

struct Shape {
  const char* name;
  int width, height;
};

// The game on every screen shape it is played on, drawn by software into memory (no display needed).
// Every image of the menu and of a battle with the upgrade wheel open must reach the screen: each one
// is drawn once with and once without it, and the two frames must differ inside its rectangle.
class ScreenShapes : public FlowFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  // The active images that show a sprite and something of it: a colour that is not see-through, a
  // fill that is not empty, a rectangle on the screen.
  std::vector<Image*> VisibleSpriteImages() const {
    std::vector<Image*> images;
    const Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    for (const auto& object : world->objects()) {
      if (!object->activeInHierarchy()) continue;
      Image* image = object->GetComponent<Image>();
      if (!image || !image->enabled() || !image->sprite || image->drawColor().a < 0.2f) continue;
      if (image->type == Image::Type::Filled && image->fillAmount < 0.05f) continue;
      const Rect r = RectTransform::Of(*object).ScreenRect();
      if (Rect::Intersection(r, screen).width < 4 || Rect::Intersection(r, screen).height < 4) continue;
      images.push_back(image);
    }
    return images;
  }

  // Names of the images that leave no trace on the frame.
  std::vector<std::string> MissingImages() {
    auto renderer = SdlRenderer::Offscreen(Screen::width, Screen::height);
    if (!renderer) return {"(no offscreen renderer)"};
    std::vector<std::string> missing;
    const std::vector<Image*> images = VisibleSpriteImages();
    EXPECT_FALSE(images.empty());
    for (Image* image : images) {
      renderer->RenderFrame(*world);
      const Canvas with = renderer->ReadPixels();
      image->SetEnabled(false);
      renderer->RenderFrame(*world);
      const Canvas without = renderer->ReadPixels();
      image->SetEnabled(true);
      const Rect r = RectTransform::Of(image->gameObject()).ScreenRect();
      int differ = 0;
      for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(Screen::height, static_cast<int>(r.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(Screen::width, static_cast<int>(r.xMax())); ++x) {
          const Color a = with.GetPixel(x, y), b = without.GetPixel(x, y);
          differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f ? 1 : 0;
        }
      if (differ == 0) {
        std::string path = image->gameObject().name;
        for (const GameObject* o = image->gameObject().parent(); o; o = o->parent()) path = o->name + "/" + path;
        missing.push_back(path + " (" + image->sprite->name() + ")");
      }
    }
    return missing;
  }

  // A returning player's game on this shape, through Play and the menu into level 1's battle.
  void StartLevelOne() {
    const Shape shape = GetParam();
    WriteProfile([](Profile& p) {
      p.Tut1Finished = p.Tut2Finished = p.Tut3Finished = p.MenuTutFinished = true;
      p.FirstLoad = false;
    });
    StartUp(shape.width, shape.height);
    Click(*flow().PlayButton);
    ASSERT_TRUE(RunUntil([this] { return flow().MenuContainer->activeInHierarchy() && !GameManager::fadedOut; }, 5.0f));
    Frames(30);
    inMenu = MissingImages();
    Click(*Child(*flow().DockBar, "Map"));
    ASSERT_TRUE(RunUntil([] { return !MenuUIController::Instance->transitioning; }, 2.0f));
    Click(*Child(*flow().MenuContainer, "Level1Button"));
    ASSERT_TRUE(RunUntil([] { return Countdown::countdownFinished && !GameplayManager::Instance->paused; }, 15.0f));
  }

  std::vector<std::string> inMenu;
};

TEST_P(ScreenShapes, TheMenuAndTheBattleWithItsUpgradeWheelDrawEveryImage) {
  ASSERT_NO_FATAL_FAILURE(StartLevelOne());
  EXPECT_EQ(inMenu, std::vector<std::string>{}) << "in the menu";
  // Held on the player's tower until its wheel is open.
  GameObject& home = *GameplayManager::Instance->FriendlyTowersObj.front();
  const Vec3 at = Camera::main()->WorldToScreenPoint(home.transform.position());
  world->pointer().SetMouse({at.x, at.y}, true, false);
  ASSERT_TRUE(RunUntil([&home] { return home.GetComponent<Tower>()->upgradeWheelOpen; }, 2.0f));
  Frames(20);  // the wheel's opening animation
  EXPECT_EQ(MissingImages(), std::vector<std::string>{}) << "in the battle";
  world->pointer().SetMouse({at.x, at.y}, false, false);
  Frames(2);

  // The HUD draws over the field: an archer's range ring spread over the whole view leaves the balance
  // bar and the controls as they were.
  auto renderer = SdlRenderer::Offscreen(Screen::width, Screen::height);
  ASSERT_TRUE(renderer);
  renderer->RenderFrame(*world);
  const Canvas before = renderer->ReadPixels();
  GameObject& ring = world->CreateObject("Ring over everything");
  auto& sprite = ring.AddComponent<SpriteRenderer>();
  sprite.sprite = BattleArt::Get("range_ring");
  sprite.sortingOrder = 32000;
  ring.transform.localScale = {20.0f, 20.0f, 1.0f};
  renderer->RenderFrame(*world);
  const Canvas after = renderer->ReadPixels();
  GameObject& hud = *world->Find("HUD");
  for (const char* part : {"UnitBar", "PauseButton", "SettingsButton"}) {
    const Rect r = RectTransform::Of(*Child(hud, part)).ScreenRect();
    int changed = 0;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; ++y)
      for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; ++x)
        changed += before.GetPixel(x, y) == after.GetPixel(x, y) ? 0 : 1;
    EXPECT_EQ(changed, 0) << part << " shows the field through it";
  }
}

// The level check's safe area is where the HUD really is: a tower just inside it clears the HUD on the
// screen, one just outside it does not. Flag tips come from the body sprite, badges from their frames.
TEST_P(ScreenShapes, TheCheckedSafeAreaIsWhereTheHudReallyIs) {
  ASSERT_NO_FATAL_FAILURE(StartLevelOne());
  const Shape shape = GetParam();
  const LocalRange clear = LevelScreen(DeviceTypeChecker::GetDeviceTypeFor(shape.width, shape.height), shape.width,
                                       shape.height)
                               .HudFreeTowerRangeY();
  GameObject& hud = *world->Find("HUD");
  const float barBottom = RectTransform::Of(*Child(hud, "UnitBar")).ScreenRect().yMax();
  const float controlsTop = RectTransform::Of(*Child(hud, "PauseButton")).ScreenRect().y;
  GameplayManager& gm = *GameplayManager::Instance;
  GameObject& top = *gm.EnemyTowersObj.front();
  GameObject& home = *gm.FriendlyTowersObj.front();
  auto flagTip = [&top] {
    const SpriteRenderer* body = Child(top, "Body")->GetComponent<SpriteRenderer>();
    float y = 1e9f;
    for (Vec2 corner : body->WorldQuad().corners) y = std::min(y, Camera::main()->WorldToScreenPoint(Vec3(corner)).y);
    return y;
  };
  auto badgeBottom = [&home] { return RectTransform::Of(*Child(*Child(home, "Garrison"), "Frame")).ScreenRect().yMax(); };
  struct Case {
    float margin;  // level units inside the safe area (negative: outside)
    bool clearOfHud;
  };
  for (const Case c : {Case{0.02f, true}, Case{-0.05f, false}}) {
    SCOPED_TRACE(c.margin);
    top.transform.localPosition = {top.transform.localPosition.x, clear.to - c.margin, 0};
    home.transform.localPosition = {home.transform.localPosition.x, clear.from + c.margin, 0};
    Frames(1);
    EXPECT_EQ(flagTip() >= barBottom, c.clearOfHud) << flagTip() << " against the bar's bottom at " << barBottom;
    EXPECT_EQ(badgeBottom() <= controlsTop, c.clearOfHud) << badgeBottom() << " against the controls' top at " << controlsTop;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(Shape{"Phone16x9", 540, 960}, Shape{"Phone19x9", 540, 1170},
                                           Shape{"Tablet4x3", 768, 1024}, Shape{"Tablet3x4Large", 900, 1200}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
