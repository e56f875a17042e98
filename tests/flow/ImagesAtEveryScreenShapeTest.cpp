#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/GameManager.h"
#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/PointerInput.h"
#include "content/BattleArt.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

struct Shape {
  const char* name;
  int width, height;
};

// Every image of the menu and of a battle with the upgrade wheel open must reach the screen on every
// shape the game is played on: each one is drawn once with and once without it, and the two frames
// must differ inside its rectangle. Software rendering into memory, no display needed.
class ImagesAtEveryScreenShape : public FlowFixture, public ::testing::WithParamInterface<Shape> {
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
};

TEST_P(ImagesAtEveryScreenShape, TheMenuAndTheBattleWithItsUpgradeWheelDrawEveryImage) {
  const Shape shape = GetParam();
  WriteProfile([](Profile& p) {
    p.Tut1Finished = p.MenuTutFinished = true;
    p.FirstLoad = false;
  });
  StartUp(shape.width, shape.height);
  Click(*flow().PlayButton);
  ASSERT_TRUE(RunUntil([this] { return flow().MenuContainer->activeInHierarchy() && !GameManager::fadedOut; }, 5.0f));
  Frames(30);
  EXPECT_EQ(MissingImages(), std::vector<std::string>{}) << "in the menu";

  Click(*Child(*flow().MenuContainer, "Level 1"));
  ASSERT_TRUE(RunUntil([] { return Countdown::countdownFinished && !GameplayManager::Instance->paused; }, 15.0f));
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

INSTANTIATE_TEST_SUITE_P(Shapes, ImagesAtEveryScreenShape,
                         ::testing::Values(Shape{"Phone16x9", 540, 960}, Shape{"Phone19x9", 540, 1170},
                                           Shape{"Tablet4x3", 768, 1024}, Shape{"Tablet3x4Large", 900, 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
