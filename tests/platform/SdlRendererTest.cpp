/*
 * Draws real frames through SdlRenderer into memory and judges them mostly by the colour of chosen
 * pixels. OffscreenFrame sets up a camera, a canvas and the renderer; the tests add sprites or UI
 * objects, and Frame steps the World once and reads the picture back. Probes are pixel positions
 * with y downward. Besides placement, fills, masks and text, the tests watch the renderer's
 * textures being freed and a frame surviving a trip through a BMP file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Font.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"
#include "platform/TempFolder.h"

namespace {

constexpr Color kBackground{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Lets each channel differ by less than 0.05, about 12 steps of 255, and leaves alpha out.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}

// A 200 x 200 frame drawn in memory; the camera shows 2 x 2 world units centred on the origin, so one
// unit is 100 pixels.
class OffscreenFrame : public ::testing::Test {
 protected:
  OffscreenFrame() {
    Log::SetEcho(false);
    Log::ClearLines();
    // The same size as the render target, so that a position on the canvas and a pixel of the
    // frame mean the same point.
    Screen::SetSize(200, 200);
    renderer = SdlRenderer::Offscreen(200, 200);
    GameObject& cam = world.CreateObject("camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().orthographicSize = 1.0f;
    cam.GetComponent<Camera>()->backgroundColor = kBackground;
    // The World gets a plain pointer; the fixture keeps ownership of the renderer.
    world.SetRenderer(renderer.get());
    GameObject& canvasObject = world.CreateObject("canvas");
    canvasObject.AddComponent<UICanvas>();
    canvas = &canvasObject;
  }
  ~OffscreenFrame() override { Log::SetEcho(true); }

  SpriteRenderer& AddSprite(const std::string& name, Color color, Vec2 at, int order) {
    GameObject& o = world.CreateObject(name);
    o.transform.localPosition = at;
    auto& sr = o.AddComponent<SpriteRenderer>();
    // White pixels take on the tint unchanged, so a probe can be compared with the colour passed
    // in. The 100 x 100 picture covers one world unit.
    sr.sprite = Sprite::GetOrCreate("test_white_unit", [] { return Canvas(100, 100, Color::White()); });
    sr.color = color;
    sr.sortingOrder = order;
    return sr;
  }

  GameObject& AddUi(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent ? parent : canvas);
    // The tests dereference GetComponent<RectTransform>() without a check, so the component has to
    // be there before the object is handed out.
    RectTransform::Of(o);
    return o;
  }

  // Each call moves the World on by one frame before reading, so a changed component shows in the
  // picture, and calls also serve to let idle frames pass.
  Canvas Frame() {
    world.Step(1.0f / 30.0f);
    return renderer->ReadPixels();
  }

  World world;
  std::unique_ptr<SdlRenderer> renderer;
  GameObject* canvas = nullptr;
};

TEST_F(OffscreenFrame, SpritesSitWhereTheCameraShowsThemAndHigherOrdersCoverLower) {
  // Frame dereferences the renderer, so the test stops here if none could be made.
  ASSERT_TRUE(renderer);
  AddSprite("red", kRed, {0, 0}, 10);
  AddSprite("green", kGreen, {0.5f, 0}, 0);  // overlaps the right half of red, but behind it
  const Canvas frame = Frame();
  // Across, red covers pixels 50..150 and green 100..200. Pixel 160 is green alone, while 120 lies
  // in both and goes to red with order 10, although green was added later.
  EXPECT_TRUE(Near(frame.GetPixel(100, 100), kRed));
  EXPECT_TRUE(Near(frame.GetPixel(160, 100), kGreen));
  EXPECT_TRUE(Near(frame.GetPixel(120, 100), kRed)) << "the higher order is drawn over the lower";
  EXPECT_TRUE(Near(frame.GetPixel(30, 100), kBackground));
  EXPECT_TRUE(Near(frame.GetPixel(100, 20), kBackground));
}

TEST_F(OffscreenFrame, FilledImagesShowTheirShare) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    std::vector<std::pair<Vec2, bool>> probes;  // pixel, filled?
  };
  // Origin 0 fills from the left or the bottom and origin 1 from the right. A quarter from the
  // right covers pixels 150..200, so 190 is filled and 100 is not.
  const std::vector<Case> cases = {
      {Image::FillMethod::Horizontal, 0, 0.5f, {{{40, 100}, true}, {{160, 100}, false}}},
      {Image::FillMethod::Horizontal, 1, 0.25f, {{{190, 100}, true}, {{100, 100}, false}}},
      {Image::FillMethod::Vertical, 0, 0.5f, {{{100, 150}, true}, {{100, 50}, false}}},
      // A quarter turn clockwise from the top covers the top-right quarter.
      {Image::FillMethod::Radial360, 2, 0.25f,
       {{{150, 50}, true}, {{50, 50}, false}, {{150, 150}, false}, {{50, 150}, false}}},
      // Three quarters anticlockwise from the bottom: bottom-right, top-right, top-left; bottom-left stays empty.
      {Image::FillMethod::Radial360, 0, 0.75f, {{{150, 150}, true}, {{150, 50}, true}, {{50, 150}, false}}},
  };
  GameObject& o = AddUi("bar");
  o.GetComponent<RectTransform>()->Stretch();
  auto& image = o.AddComponent<Image>();
  image.color = kBlue;
  image.type = Image::Type::Filled;
  for (const Case& k : cases) {
    image.fillMethod = k.method;
    image.fillOrigin = k.origin;
    // False just for the radial case with origin 0, the one the table describes as anticlockwise.
    image.fillClockwise = k.method != Image::FillMethod::Radial360 || k.origin != 0;
    image.fillAmount = k.amount;
    const Canvas frame = Frame();
    for (const auto& [p, filled] : k.probes)
      EXPECT_EQ(Near(frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), kBlue), filled)
          << "method " << static_cast<int>(k.method) << " origin " << k.origin << " at " << p.x << "," << p.y;
  }
}

TEST_F(OffscreenFrame, ImageOutsideMaskLeavesTheHoleOpenAndPressesGoThrough) {
  GameObject& hole = AddUi("hole");
  hole.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {80, 80});  // pixels 60..140
  auto& mask = hole.AddComponent<Mask>();
  // With its graphic hidden, the mask lets the hole show what lies behind instead of its own
  // Image.
  mask.showMaskGraphic = false;
  hole.AddComponent<Image>();
  GameObject& dim = AddUi("dim", &hole);
  // Twice the size of the frame, so the overlay reaches each pixel and an uncovered one can be put
  // down to the mask.
  dim.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {400, 400});
  auto& overlay = dim.AddComponent<Image>();
  overlay.color = kBlue;
  overlay.maskInteraction = Image::MaskInteraction::VisibleOutsideMask;

  Canvas frame = Frame();
  EXPECT_TRUE(Near(frame.GetPixel(100, 100), kBackground));
  EXPECT_TRUE(Near(frame.GetPixel(62, 62), kBackground));
  EXPECT_TRUE(Near(frame.GetPixel(10, 10), kBlue));
  EXPECT_TRUE(Near(frame.GetPixel(100, 150), kBlue));
  // The hit test follows the drawing: inside the hole the overlay does not take the press, outside
  // it does.
  EXPECT_FALSE(overlay.HitTest({100, 100}, &mask));
  EXPECT_TRUE(overlay.HitTest({10, 10}, &mask));

  // The ellipse has its centre at (100, 100) and a radius of 40. Pixel (63, 63) is about 52 away
  // and so outside, though inside the box; (100, 62) is 38 away and still in the hole.
  mask.shape = Mask::Shape::Ellipse;
  frame = Frame();
  EXPECT_TRUE(Near(frame.GetPixel(100, 100), kBackground));
  EXPECT_TRUE(Near(frame.GetPixel(63, 63), kBlue)) << "the corner of the box lies outside the ellipse";
  EXPECT_TRUE(Near(frame.GetPixel(100, 62), kBackground));
  EXPECT_TRUE(overlay.HitTest({63, 63}, &mask));
  EXPECT_FALSE(overlay.HitTest({100, 62}, &mask));
}

TEST_F(OffscreenFrame, MaskClipsChildrenToItsRectangle) {
  GameObject& viewport = AddUi("viewport");
  viewport.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {100, 100});  // pixels 50..150
  viewport.AddComponent<Mask>().showMaskGraphic = false;
  viewport.AddComponent<Image>();
  GameObject& content = AddUi("content", &viewport);
  content.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {200, 200});
  // maskInteraction is left at its default here, and the child shows inside the mask, the reverse
  // of the overlay test. It would fill the whole frame unclipped, so the background at (20, 100)
  // and (100, 180) comes from clipping.
  content.AddComponent<Image>().color = kGreen;
  const Canvas frame = Frame();
  EXPECT_TRUE(Near(frame.GetPixel(100, 100), kGreen));
  EXPECT_TRUE(Near(frame.GetPixel(145, 55), kGreen));
  EXPECT_TRUE(Near(frame.GetPixel(20, 100), kBackground));
  EXPECT_TRUE(Near(frame.GetPixel(100, 180), kBackground));
}

TEST_F(OffscreenFrame, TextDrawsWithDejaVuAndAMissingFontIsReportedOnce) {
  GameObject& label = AddUi("label");
  label.GetComponent<RectTransform>()->Stretch();
  auto& text = label.AddComponent<Text>();
  text.text = "Towers";
  text.fontSize = 40;
  text.color = kGreen;
  // These checks need the font file; where it is not installed, the missing-font part below still
  // runs.
  if (std::filesystem::exists(Font::kRegularPath)) {
    const Canvas frame = Frame();
    int green = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) green += frame.GetPixel(x, y).g > 0.5f;
    EXPECT_GT(green, 200) << "the glyphs cover some pixels";
    ASSERT_NE(text.rendered(), nullptr);
    EXPECT_LT(text.rendered()->image().width(), 200);
    // The yardstick for what follows: wrapped text must be at least twice as high, shrunk text
    // lower, and text that fits exactly as high.
    const int oneLine = text.rendered()->image().height();

    // Wrapped text breaks at the rectangle's width instead of running past it.
    label.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {120, 200});
    text.text = "Towers stand tall";
    text.wrap = true;
    // A frame is drawn after each change and before rendered() is read, so the image measured
    // belongs to the new settings.
    Frame();
    ASSERT_NE(text.rendered(), nullptr);
    EXPECT_LE(text.rendered()->image().width(), 120);
    EXPECT_GE(text.rendered()->image().height(), 2 * oneLine);

    // A line set to shrink is drawn smaller in a narrow rectangle, on one line; one that fits keeps its size.
    text.wrap = false;
    text.shrinkToFit = true;
    Frame();
    ASSERT_NE(text.rendered(), nullptr);
    EXPECT_LE(text.rendered()->image().width(), 120);
    EXPECT_LT(text.rendered()->image().height(), oneLine);
    text.text = "Towers";
    label.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {200, 200});
    Frame();
    ASSERT_NE(text.rendered(), nullptr);
    EXPECT_EQ(text.rendered()->image().height(), oneLine);
    text.shrinkToFit = false;
  }

  text.fontPath = "/nonexistent/NoSuchFont.ttf";
  // Three frames meet the same missing file, and a report per frame would count three. Matching on
  // the path keeps unrelated errors out of the count.
  for (int i = 0; i < 3; ++i) Frame();
  int reports = 0;
  for (const auto& line : Log::Lines())
    if (line.level == Log::Level::Error && line.text.find("/nonexistent/NoSuchFont.ttf") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
  // The image made with the earlier font must not linger once the new one fails to load.
  EXPECT_EQ(text.rendered(), nullptr);
}

TEST_F(OffscreenFrame, TexturesOfImagesNoLongerDrawnAreFreed) {
  if (!std::filesystem::exists(Font::kRegularPath)) GTEST_SKIP() << "DejaVu Sans is not installed";
  GameObject& label = AddUi("timer");
  label.GetComponent<RectTransform>()->Stretch();
  auto& text = label.AddComponent<Text>();
  // A label that changes every frame makes a new image every frame.
  for (int i = 0; i < 700; ++i) {
    text.text = std::to_string(i);
    Frame();
  }
  // With a new text in each of 700 frames, a count below 400 means that old textures were freed
  // along the way. The lower bound makes sure the renderer still holds some.
  EXPECT_LT(renderer->textureCount(), 400u);
  EXPECT_GT(renderer->textureCount(), 0u);
}

// The window keeps a painted sprite's pixels only on the card: once the texture was freed for idling,
// drawing the sprite again paints it again and shows the same picture.
TEST_F(OffscreenFrame, APaintedSpriteWhoseTextureWasFreedIsPaintedAgain) {
  ASSERT_TRUE(renderer);
  // The painter is kept in the sprite and called again later, so it shares ownership of the
  // counter instead of referring to a local variable.
  const auto paintings = std::make_shared<int>(0);
  SpriteRenderer& red = AddSprite("red", kRed, {0, 0}, 0);
  // Replaces the sprite from AddSprite with one whose paintings can be counted.
  red.sprite = std::make_shared<const Sprite>("test_painted_white", [paintings] {
    ++*paintings;
    return Canvas(100, 100, Color::White());
  }, Vec2{0.5f, 0.5f}, 100.0f);
  EXPECT_TRUE(Near(Frame().GetPixel(100, 100), kRed));
  EXPECT_EQ(*paintings, 1);
  red.gameObject().SetActive(false);
  // The inactive object is not drawn, and 400 frames are long enough for its idle texture to be
  // freed.
  for (int i = 0; i < 400; ++i) Frame();
  red.gameObject().SetActive(true);
  const Canvas frame = Frame();
  EXPECT_TRUE(Near(frame.GetPixel(100, 100), kRed));
  EXPECT_TRUE(Near(frame.GetPixel(30, 100), kBackground));
  // The second painting proves that the texture was really freed; the pixels would look the same
  // had it been kept.
  EXPECT_EQ(*paintings, 2);
}

TEST_F(OffscreenFrame, ScreenshotsSurviveABmpRoundTrip) {
  AddSprite("red", kRed, {0, 0}, 0);
  const Canvas frame = Frame();
  const TempFolder temp;
  const std::string path = (temp.path() / "roundtrip.bmp").string();
  ASSERT_TRUE(ImageFile::SaveBmp(frame, path));
  const auto back = ImageFile::LoadBmp(path);
  // LoadBmp returns an empty result when it cannot read a file, as the last check shows, so this
  // has to hold before back is dereferenced.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 200);
  EXPECT_TRUE(Near(back->GetPixel(100, 100), kRed));
  EXPECT_TRUE(Near(back->GetPixel(10, 10), kBackground));
  EXPECT_FALSE(ImageFile::LoadBmp("/nonexistent/file.bmp"));
}

}  // namespace
