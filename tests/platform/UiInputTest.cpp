/*
 * Drives the UI widgets through a real World: a test builds elements on a 400 x 400 canvas, puts a
 * mouse state into the world's pointer, steps one frame and reads what the widgets made of it.
 * Gestures are sequences of such frames, because presses, drags and glides live on inside the
 * world between steps. The stacking and mask checks skip the frame and put screen pixels straight
 * to the shared UiHitTester. The second fixture builds on the first and adds a tall scroll view to
 * test gliding and the wheel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UiHitTester.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

// A 400 x 400 screen with one canvas (one unit per pixel).
class UiPointer : public ::testing::Test {
 protected:
  UiPointer() {
    // AddImage subtracts y from this same 400 to flip the axis, so the two numbers must change
    // together.
    Screen::SetSize(400, 400);
    canvas = &world.CreateObject("canvas");
    canvas->AddComponent<UICanvas>();
  }

  GameObject& AddImage(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent ? parent : canvas);
    // Canvas units have y upward; the tests think in screen pixels, y downward.
    // Top-level elements are placed by their centre from the screen's corner, children from their
    // parent's centre.
    auto& rt = RectTransform::Of(o);
    if (parent) {
      // Only the sign of y changes here, since the offset starts at the parent's centre: {0, 10}
      // puts the child 10 pixels lower.
      rt.Place({0.5f, 0.5f}, size, {centre.x, -centre.y});
    } else {
      // Pixel (200, 150) becomes canvas position (200, 250), measured from the bottom left corner.
      rt.Place({0, 0}, size, {centre.x, 400 - centre.y});
      // With the pivot in the middle, the position above names the element's centre and not one of
      // its corners.
      rt.pivot = {0.5f, 0.5f};
    }
    o.AddComponent<Image>();
    return o;
  }

  Button& AddButton(Vec2 centre, int& clicks) {
    GameObject& o = AddImage("button", centre, {100, 50});
    auto& b = o.AddComponent<Button>();
    // The handler holds a reference to the caller's counter, so the counter must live as long as
    // the button can still be clicked.
    b.onClick.Subscribe([&clicks] { ++clicks; });
    return b;
  }

  // One call is one frame: the pointer state is set first, then the world steps so that the
  // widgets react to it. A press and its release therefore need two calls.
  void Pointer(Vec2 at, bool down) {
    world.pointer().SetMouse(at, down, false, true);
    world.Step(kStep);
  }

  World world;
  GameObject* canvas = nullptr;
};

TEST_F(UiPointer, ButtonClicksOnlyForAPressAndReleaseOverIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<Vec2, bool>> moves;  // pointer position, button held
    int clicks;
  };
  // The button covers x 150..250 and y 175..225, so the first point is its centre and the second
  // is well clear of it.
  const Vec2 on{200, 200}, off{20, 20};
  const std::vector<Case> cases = {
      {"press and release on it", {{on, true}, {on, false}}, 1},
      {"press on it, release off it", {{on, true}, {off, true}, {off, false}}, 0},
      {"slide off and back before letting go", {{on, true}, {off, true}, {on, true}, {on, false}}, 1},
      {"press off it, release on it", {{off, true}, {on, true}, {on, false}}, 0},
      {"hover only", {{on, false}, {off, false}}, 0},
      {"two clicks", {{on, true}, {on, false}, {on, true}, {on, false}}, 2},
  };
  for (const Case& k : cases) {
    int clicks = 0;
    Button& button = AddButton({200, 200}, clicks);
    // Each case starts with the pointer released and off the button, so no hold or hover carries
    // over from the case before.
    Pointer(off, false);
    for (const auto& [at, down] : k.moves) Pointer(at, down);
    EXPECT_EQ(clicks, k.clicks) << k.name;
    Pointer(off, false);
    world.Destroy(&button.gameObject());
    // Destroy takes effect only when a frame ends. Without this step the old button would still
    // exist when the next case puts its own at the same place.
    world.Step(kStep);
  }
}

TEST_F(UiPointer, PressedAndDisabledButtonsAreTinted) {
  int clicks = 0;
  Button& button = AddButton({200, 200}, clicks);
  auto* image = button.GetComponent<Image>();
  Pointer({200, 200}, true);
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(image->tint, button.pressedColor);
  Pointer({20, 20}, true);
  EXPECT_EQ(image->tint, button.normalColor) << "sliding off shows the button released";
  // This release is off the button and must not click, so the zero checked below covers this
  // gesture as well as the one on the disabled button.
  Pointer({20, 20}, false);

  button.interactable = false;
  Pointer({200, 200}, true);
  Pointer({200, 200}, false);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(image->tint, button.disabledColor);
}

TEST_F(UiPointer, PressesGoToTheTopElementAndLabelsPassThemToTheirButton) {
  int clicks = 0;
  Button& button = AddButton({200, 200}, clicks);
  GameObject& label = world.CreateObject("label", &button.gameObject());
  RectTransform::Of(label).Stretch();
  label.AddComponent<Text>().text = "OK";
  GameObject& icon = AddImage("icon", {0, 0}, {20, 20}, &button.gameObject());  // over the button's centre

  // The hit tests below run with no world step in between, so new elements and changed flags have
  // to count at once.
  UiHitTester& hits = UiHitTester::Shared();
  EXPECT_EQ(hits.HitTest({200, 200}), &button.gameObject()) << "the icon belongs to the button";
  // The icon covers only x 190..210. Here just the label lies over the button, and the answer is
  // still the button, not the text.
  EXPECT_EQ(hits.HitTest({170, 200}), &button.gameObject());
  EXPECT_EQ(hits.HitTest({20, 20}), nullptr);

  GameObject& cover = AddImage("cover", {200, 200}, {60, 60});  // drawn later, so on top
  EXPECT_EQ(hits.HitTest({200, 200}), &cover);
  cover.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(hits.HitTest({200, 200}), &button.gameObject());
  // With icon and cover inactive, only the stretched label is left over the button, so the click
  // below has to pass through it.
  icon.SetActive(false);
  cover.SetActive(false);

  Pointer({200, 200}, true);
  Pointer({200, 200}, false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, HigherCanvasesAndMasksDecideWhatIsHit) {
  GameObject& low = AddImage("low", {200, 200}, {100, 100});
  GameObject& top = world.CreateObject("top canvas");
  top.AddComponent<UICanvas>().sortingOrder = 5;
  GameObject& high = world.CreateObject("high", &top);
  // This bypasses AddImage and its flip, which makes no difference at the screen's middle: 400 -
  // 200 is 200 again.
  RectTransform::Of(high).Place({0, 0}, {50, 50}, {200, 200});
  RectTransform::Of(high).pivot = {0.5f, 0.5f};
  high.AddComponent<Image>();
  UiHitTester& hits = UiHitTester::Shared();
  EXPECT_EQ(hits.HitTest({200, 200}), &high);
  // Inside low (150..250) but outside high (175..225): the higher canvas takes presses only where
  // it has an element.
  EXPECT_EQ(hits.HitTest({170, 230}), &low);

  // A child outside its masking parent cannot be hit where the mask hides it.
  low.AddComponent<Mask>();
  GameObject& wide = AddImage("wide", {0, 0}, {300, 20}, &low);
  // wide reaches from x 50 to 350, so 340 is on it, but the mask ends at 250.
  EXPECT_EQ(hits.HitTest({340, 200}), nullptr);
  EXPECT_EQ(hits.HitTest({240, 200}), &wide);

  // A highlight overlay lets presses through its hole only.
  GameObject& overlay = AddImage("overlay", {0, 0}, {400, 400}, &low);
  // The overlay is drawn after wide and covers the whole screen, yet inside low's area (150..250)
  // it is hidden and the hit falls through to wide.
  overlay.GetComponent<Image>()->maskInteraction = Image::MaskInteraction::VisibleOutsideMask;
  EXPECT_EQ(hits.HitTest({20, 20}), &overlay);
  EXPECT_EQ(hits.HitTest({240, 200}), &wide);
}

TEST_F(UiPointer, SliderFollowsTheDragAndReportsChanges) {
  GameObject& o = AddImage("slider", {200, 200}, {200, 20});  // pixels 100..300
  auto& slider = o.AddComponent<Slider>();
  GameObject& fill = AddImage("fill", {0, 0}, {200, 20}, &o);
  slider.fillImage = fill.GetComponent<Image>();
  int changes = 0;
  slider.onValueChanged.Subscribe([&changes] { ++changes; });

  // The value is the pointer's share of the bar: (150 - 100) / 200 = 0.25.
  Pointer({150, 200}, true);
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  Pointer({250, 205}, true);
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
  EXPECT_NEAR(fill.GetComponent<Image>()->fillAmount, 0.75f, 1e-4f);
  // The pointer has left the bar on both axes and the drag still holds the slider. Unclamped, the
  // value would be (390 - 100) / 200 = 1.45.
  Pointer({390, 390}, true);
  EXPECT_EQ(slider.value(), 1.0f) << "clamped";
  Pointer({390, 390}, false);
  Pointer({100, 200}, false);
  EXPECT_EQ(slider.value(), 1.0f) << "hovering after the release changes nothing";
  // One change each for 0.25, 0.75 and 1; the release and the hover add none.
  EXPECT_EQ(changes, 3);

  slider.SetValueWithoutNotify(0.5f);
  // The silent call already set 0.5, so this one changes nothing and must not notify.
  slider.SetValue(0.5f);
  EXPECT_EQ(changes, 3);
}

TEST_F(UiPointer, ScrollViewDragsItsContentWithinBoundsAndCancelsButtonPresses) {
  GameObject& view = AddImage("view", {200, 200}, {200, 200});  // pixels 100..300
  view.AddComponent<Mask>();
  auto& scroll = view.AddComponent<ScrollView>();
  scroll.inertia = false;  // the content stays where the finger lets go
  GameObject& content = world.CreateObject("content", &view);
  auto& rt = RectTransform::Of(content);
  // The anchors span the view's top edge and the pivot is the content's top, so position 0 shows
  // the start and a growing y moves the content up.
  rt.anchorMin = {0, 1};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 1};
  rt.sizeDelta = {0, 600};  // three views tall, top-aligned
  rt.anchoredPosition = {0, 0};
  scroll.content = &rt;
  int clicks = 0;
  GameObject& item = world.CreateObject("item", &content);
  RectTransform::Of(item).Place({0.5f, 1}, {100, 50}, {0, -50});  // centre 50 below the top: pixel y 150
  item.AddComponent<Image>();
  item.AddComponent<Button>().onClick.Subscribe([&clicks] { ++clicks; });

  // Dragging up by 120 px moves the content up by 120 units; the item's press is cancelled.
  Pointer({200, 150}, true);
  Pointer({200, 100}, true);
  Pointer({200, 30}, true);
  EXPECT_TRUE(scroll.isDragging());
  Pointer({200, 30}, false);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(rt.anchoredPosition.y, 120.0f, 1e-3f);

  // It stops at the bottom edge (600 - 200 = 400) and at the top edge (0).
  Pointer({200, 290}, true);
  // From 120 only 280 units are left to the edge, while this drag covers 680 pixels, so the check
  // below tests the clamp and not the distance.
  for (float y = 290; y > -400; y -= 40) Pointer({200, y}, true);
  Pointer({200, -400}, false);
  EXPECT_NEAR(rt.anchoredPosition.y, 400.0f, 1e-3f);
  Pointer({200, 110}, true);
  for (float y = 110; y < 900; y += 40) Pointer({200, y}, true);
  Pointer({200, 900}, false);
  EXPECT_NEAR(rt.anchoredPosition.y, 0.0f, 1e-3f);

  // A tap without moving still clicks the item.
  Pointer({200, 150}, true);
  // Two pixels are too little to count as a drag. The tap finds the item at y 150 only because the
  // content is back at the top.
  Pointer({202, 150}, false);
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// A 200 px view over content 1000 units tall, top-aligned, gliding as players expect.
class UiScrollGlide : public UiPointer {
 protected:
  // Inertia keeps its default here, unlike in the drag test above, because the glide is what these
  // tests measure.
  UiScrollGlide() {
    GameObject& view = AddImage("view", {200, 200}, {200, 200});
    scroll = &view.AddComponent<ScrollView>();
    GameObject& content = world.CreateObject("content", &view);
    rt = &RectTransform::Of(content);
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 1000};
    scroll->content = rt;
  }
  // Keeps the released pointer over the view while time passes; 120 frames are 4 seconds.
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) Pointer({200, 200}, false);
  }
  void Wheel(float notches) {
    // The notches are added before the frame that consumes them, with the pointer over the view so
    // that they land there.
    world.pointer().AddWheel(notches);
    Pointer({200, 200}, false);
  }
  ScrollView* scroll = nullptr;
  RectTransform* rt = nullptr;
};

TEST_F(UiScrollGlide, ALetGoDragGlidesOnSlowsDownAndStopsAtTheEdge) {
  Pointer({200, 250}, true);
  // Ten pixels in a frame of 1/30 second make about 300 units per second, positive because
  // dragging up raises the content's y.
  for (float y = 240; y >= 170; y -= 10) Pointer({200, y}, true);  // 10 px a frame upward
  Pointer({200, 170}, false);
  const float released = rt->anchoredPosition.y;
  EXPECT_GT(scroll->velocity().y, 0.0f);
  Idle(5);
  const float glided = rt->anchoredPosition.y;
  EXPECT_GT(glided, released) << "no glide after letting go";
  Idle(120);
  // Compared with exactly zero: a slowing glide has to come to a real stop, not just creep ever
  // more slowly.
  EXPECT_EQ(scroll->velocity().y, 0.0f) << "the glide never ends";
  EXPECT_LT(rt->anchoredPosition.y - released, 200.0f) << "a gentle flick slides a little, not the whole map";

  // A fast flick runs into the bottom edge (1000 - 200) and stops there.
  Pointer({200, 290}, true);
  for (float y = 250; y >= 10; y -= 40) Pointer({200, y}, true);
  Pointer({200, 10}, false);
  Idle(120);
  EXPECT_NEAR(rt->anchoredPosition.y, 800.0f, 1e-3f);
  EXPECT_EQ(scroll->velocity().y, 0.0f);

  // A finger on the gliding content catches it; StopMovement ends a glide too.
  Pointer({200, 110}, true);
  // The content rests at the bottom edge, so this drag goes down the screen to have room for a
  // glide.
  for (float y = 150; y <= 370; y += 40) Pointer({200, y}, true);
  Pointer({200, 370}, false);
  // Without a running glide the StopMovement check would pass for nothing, so the test ends here
  // if there is none.
  ASSERT_NE(scroll->velocity().y, 0.0f);
  scroll->StopMovement();
  const float stopped = rt->anchoredPosition.y;
  Idle(3);
  EXPECT_EQ(rt->anchoredPosition.y, stopped);
}

TEST_F(UiScrollGlide, TheWheelOverTheViewScrollsAboutAStepANotch) {
  Wheel(-1.0f);  // toward the player: further down the content
  Idle(120);
  EXPECT_NEAR(rt->anchoredPosition.y, scroll->wheelStep, 1.0f);
  Wheel(1.0f);
  Idle(120);
  EXPECT_NEAR(rt->anchoredPosition.y, 0.0f, 1.0f);
  Wheel(1.0f);  // already at the top
  Idle(30);
  // The tolerance is tighter than above because the content is held against its top edge, where a
  // finished glide may be off by a fraction of a unit.
  EXPECT_NEAR(rt->anchoredPosition.y, 0.0f, 1e-3f);

  // The wheel elsewhere leaves the view alone.
  world.pointer().AddWheel(-3.0f);
  // Wheel() would put the pointer over the view, so the notches are added by hand and spent at a
  // point outside 100..300. The idle frames then return to the view and would show any notches
  // kept back.
  Pointer({380, 380}, false);
  Idle(30);
  EXPECT_NEAR(rt->anchoredPosition.y, 0.0f, 1e-3f);
}

}  // namespace
