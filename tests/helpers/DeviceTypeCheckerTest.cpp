/*
 * Checks how a screen's size is sorted into phone or tablet, first with sizes passed in directly
 * and then through the current screen.
 */
#include <gtest/gtest.h>

#include "helpers/DeviceTypeChecker.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

namespace {

TEST(DeviceTypeCheckerTest, PhoneWhenShorterOverLongerIsAtMostSixTenths) {
  struct Case {
    int width, height;
    ENUM_Device_Type type;
  };
  // The limit itself belongs to the phones: 600 / 1000 is one, 601 / 1000 is not. A screen of zero
  // size has no ratio and comes out as a tablet.
  const Case cases[] = {
      {1080, 1920, ENUM_Device_Type::Phone},   // 16:9, 0.5625
      {1920, 1080, ENUM_Device_Type::Phone},   // the same screen held sideways
      {540, 960, ENUM_Device_Type::Phone},     {1080, 2340, ENUM_Device_Type::Phone},
      {600, 1000, ENUM_Device_Type::Phone},    // exactly 0.6
      {601, 1000, ENUM_Device_Type::Tablet},   {1536, 2048, ENUM_Device_Type::Tablet},  // 4:3, 0.75
      {768, 1024, ENUM_Device_Type::Tablet},   {1000, 1000, ENUM_Device_Type::Tablet},
      {0, 0, ENUM_Device_Type::Tablet},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DeviceTypeChecker::GetDeviceTypeFor(c.width, c.height), c.type) << c.width << "x" << c.height;

  World world;
  // Set after the World is made, as creating one resets the screen to its default size.
  Screen::SetSize(768, 1024);
  EXPECT_EQ(DeviceTypeChecker::GetDeviceType(), ENUM_Device_Type::Tablet);
  Screen::SetSize(540, 960);
  EXPECT_EQ(DeviceTypeChecker::GetDeviceType(), ENUM_Device_Type::Phone);
  // Pins the numeric values, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(ENUM_Device_Type::Tablet), 0);
  EXPECT_EQ(static_cast<int>(ENUM_Device_Type::Phone), 1);
}

}  // namespace
