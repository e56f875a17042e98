/*
 * Feeds mouse and touch events through SDL's own queue and checks what two circular targets hear
 * after a single frame. The helpers only queue events; Frame() then has the window read them all
 * and steps the world once, so several events share one frame. Targets log their callbacks as
 * strings, which lets one comparison cover order and position together. Where an input should
 * press nothing, the tests read the event list on world.pointer() instead, to show that the input
 * still arrived.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/window/SdlWindow.h"

namespace {

using Heard = std::vector<std::string>;

// Callbacks are kept in the order they came. Only down and up carry a position, so enter and exit
// can be compared without naming a pixel.
class PointerNotes : public Component {
 public:
  Heard heard;
  void OnPointerEnter(const PointerEventData&) override { heard.push_back("enter"); }
  void OnPointerExit(const PointerEventData&) override { heard.push_back("exit"); }
  void OnPointerDown(const PointerEventData& d) override { heard.push_back("down " + Where(d)); }
  void OnPointerUp(const PointerEventData& d) override { heard.push_back("up " + Where(d)); }

 private:
  // The casts drop the fraction, giving "60,100"; std::to_string on the floats themselves would
  // add six decimals.
  static std::string Where(const PointerEventData& d) {
    return std::to_string(static_cast<int>(d.position.x)) + "," + std::to_string(static_cast<int>(d.position.y));
  }
};

// A 200 x 200 window on SDL's dummy video driver over a camera of half-height 5: 20 pixels a world
// unit. Two targets: "left" round pixel (60, 100), "right" round (140, 100). Everything a test sends
// goes through SDL's own queue before one frame runs, as a quick hand on a busy frame would.
class SdlWindowPointer : public ::testing::Test {
 protected:
  // The driver variable has to be set before Open, because SDL picks its video driver when video
  // starts. GTEST_SKIP returns from here, so without a window no camera is made and the test body
  // does not run; TearDown still does, and resetting an empty pointer is harmless.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    window = SdlWindow::Open("pointer", 200, 200);
    if (!window) GTEST_SKIP() << "SDL's dummy video driver did not start";
    auto& camera = world.CreateObject("Main Camera").AddComponent<Camera>();
    // x and y stay 0 so that the world's origin falls on pixel (100, 100), the middle of the
    // window.
    camera.transform().localPosition = {0, 0, -10};
    camera.orthographicSize = 5.0f;
  }
  void TearDown() override {
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
  }

  // x = -2 lands on pixel 100 - 2 * 20 = 60, and a radius of 1 covers 20 pixels each way, so
  // "left" spans 40 to 80 along its middle row. The world owns the returned component.
  PointerNotes& Target(const char* name, float x) {
    GameObject& o = world.CreateObject(name);
    o.transform.localPosition = {x, 0, 0};
    o.AddComponent<CircleCollider2D>().radius = 1.0f;
    return o.AddComponent<PointerNotes>();
  }
  // The state is derived from the type so that the two agree. SDL copies the event into its queue,
  // so the local one may go out of scope.
  static void Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  // SDL reports touches as fractions of the window, not pixels: (60, 100) goes in as (0.3, 0.5).
  // The 200 must match the size given to Open.
  static void Finger(Uint32 type, SDL_FingerID id, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(x) / 200.0f;
    e.tfinger.y = static_cast<float>(y) / 200.0f;
    SDL_PushEvent(&e);
  }
  // Polling comes first, so the step that follows already sees the queued input.
  void Frame() {
    window->PollEvents(world);
    world.Step(1.0f / 30.0f);
  }

  World world;
  std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowPointer, AClickWithinOneFramePressesAndReleasesWhereItHappened) {
  PointerNotes& left = Target("left", -2);
  Motion(60, 100);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 100);
  // Released one pixel away from the press but still inside the target, so the strings show that
  // each event keeps its own position.
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 61, 101);
  Frame();
  EXPECT_EQ(left.heard, (Heard{"enter", "down 60,100", "up 61,101"}));
}

TEST_F(SdlWindowPointer, AFlickWithinOneFrameLeavesThePressedTargetAndReachesTheOther) {
  PointerNotes& left = Target("left", -2);
  PointerNotes& right = Target("right", 2);
  Motion(60, 100);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 100);
  // A point in the gap: "left" ends at 80 and "right" starts at 120, so here the pointer is over
  // neither.
  Motion(100, 100);
  Motion(140, 100);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 100);
  Frame();
  // The release goes to the target that was pressed, even though the pointer is at 140 by then,
  // over the other one.
  EXPECT_EQ(left.heard, (Heard{"enter", "down 60,100", "exit", "up 140,100"}));
  EXPECT_EQ(right.heard, (Heard{"enter"}));
  EXPECT_FALSE(world.pointer().isDown());
}

TEST_F(SdlWindowPointer, TheRightButtonAndTheSecondFingerReachTheEventsButDoNotPress) {
  PointerNotes& left = Target("left", -2);
  PointerNotes& right = Target("right", 2);
  Motion(60, 100);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 60, 100);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 60, 100);
  Frame();
  EXPECT_EQ(left.heard, (Heard{"enter"}));
  // The motion, the press and the release, in that order, so index 1 is the press.
  ASSERT_EQ(world.pointer().events().size(), 3u);
  EXPECT_EQ(world.pointer().events()[1].kind, PointerEvent::Kind::Down);
  EXPECT_EQ(world.pointer().events()[1].index, PointerEvent::kRightButton);

  // A finger held on the left target and a second one tapping the right one, all in one frame.
  Finger(SDL_FINGERDOWN, 7, 60, 100);
  // SDL's finger ids are arbitrary numbers; the pointer events count slots from 0 instead, so
  // finger 9 becomes index 1 while finger 7 is down.
  Finger(SDL_FINGERDOWN, 9, 140, 100);
  Finger(SDL_FINGERUP, 9, 140, 100);
  Frame();
  EXPECT_EQ(left.heard.back(), "down 60,100");
  EXPECT_TRUE(right.heard.empty());
  // Three again, not six: the list holds this frame's events and none of the previous frame's.
  const auto& events = world.pointer().events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].source, PointerEvent::Source::Touch);
  EXPECT_EQ(events[1].index, 1) << "the second finger takes the second slot";
  EXPECT_EQ(events[2].kind, PointerEvent::Kind::Up);
  // The fractions 0.7 and 0.5 are turned back into window pixels.
  EXPECT_EQ(events[2].position, (Vec2{140, 100}));
}

}  // namespace
