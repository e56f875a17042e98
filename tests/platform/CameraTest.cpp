/*
 * Checks how an orthographic camera converts between screen pixels and world units, and which
 * camera counts as the main one. The fixture gives each test a new world with one tagged camera; a
 * test then moves the camera, resizes the screen or switches cameras off and compares. The screen
 * size and the main camera are static state, which a new world has to reset.
 */
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The phone camera of a battle: half-height 5.025 centred on y = 0.025 over a 1080 x 1920 screen.
struct CameraTest : ::testing::Test {
  // The order matters: object and camera are references obtained from world, so world has to be
  // initialised first.
  World world;
  GameObject& object = world.CreateObject("Main Camera");
  Camera& camera = object.AddComponent<Camera>();
  CameraTest() {
    object.tag = "MainCamera";
    object.transform.localPosition = {0.0f, 0.025f, -10.0f};
    camera.orthographicSize = 5.025f;
  }
};

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheViewEdges) {
  // Half-height times the aspect ratio: 5.025 * 0.5625 is about 2.827 units.
  const float halfW = 5.025f * 1080.0f / 1920.0f;
  struct Case {
    Vec3 screen;
    Vec3 world;
  };
  // Each pair is checked in both directions. The top edge is 0.025 + 5.025 = 5.05, and world z is
  // the camera's -10 plus the screen z.
  const Case cases[] = {
      {{0, 0, 0}, {-halfW, 5.05f, -10.0f}},        // top-left: y grows downward on the screen
      {{1080, 1920, 0}, {halfW, -5.0f, -10.0f}},   // bottom-right
      {{540, 960, 10}, {0.0f, 0.025f, 0.0f}},      // centre, 10 units in front of the camera
  };
  for (const Case& c : cases) {
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
  }
}

TEST_F(CameraTest, ConversionFollowsTheScreenSizeAndTheCameraPosition) {
  Screen::SetSize(768, 1024);
  object.transform.localPosition = {3.0f, 1.0f, -10.0f};
  camera.orthographicSize = 4.5f;
  EXPECT_EQ(camera.pixelWidth(), 768);
  EXPECT_EQ(camera.pixelHeight(), 1024);
  // The aspect is 768 / 1024 = 0.75, so the right edge lies at 3 + 3.375 = 6.375. Pixel row 512 is
  // the middle, which gives the camera's own y.
  ExpectNear(camera.ScreenToWorldPoint({768, 512, 0}), {3.0f + 4.5f * 0.75f, 1.0f, -10.0f});
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
  GameObject& other = world.CreateObject("Other");
  Camera& second = other.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &camera);
  object.SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraWorldTest, NewWorldStartsWithoutCameraAndWithTheDefaultScreen) {
  {
    World world;
    world.CreateObject("cam").AddComponent<Camera>();
    Screen::SetSize(100, 200);
  }
  World world;
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Screen::width, 1080);
  EXPECT_EQ(Screen::height, 1920);
}

}  // namespace
