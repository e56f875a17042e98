/*
 * Loads the real level and tunables files through LevelCatalog and Tunables, so a bad edit to the
 * content fails here without starting the game. The checks beyond validity are on level counts per
 * device and a few values.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "content/LevelCatalog.h"
#include "content/Tunables.h"

// The files the game ships must pass the same checks the game applies when it loads them.

TEST(ShippedContent, EveryFilePassesTheCheck) {
  std::ostringstream report;
  const int status = LevelCatalog::CheckLevels(report);
  EXPECT_EQ(status, 0) << report.str();
  EXPECT_NE(report.str().find("all good"), std::string::npos) << report.str();
}

TEST(ShippedContent, BothDevicesHoldTheSameLevelsAndAllTutorials) {
  const LevelCatalog catalog;
  for (ENUM_Device_Type device : {ENUM_Device_Type::Phone, ENUM_Device_Type::Tablet}) {
    // Loading comes before the counts are compared, so a broken file stops the test with its own
    // message. Regular levels may grow past 12 but must match on both devices; the tutorials are
    // fixed at three.
    const ContentResult<LevelCatalog::DeviceLevels> levels = catalog.LoadDevice(device);
    ASSERT_TRUE(levels.ok()) << levels.Message();
    EXPECT_GE(levels.value->regular.size(), 12u) << LevelScreen::FolderName(device);
    EXPECT_EQ(levels.value->tutorial.size(), 3u) << LevelScreen::FolderName(device);
  }
  EXPECT_EQ(catalog.RegularLevelCount(ENUM_Device_Type::Phone),
            catalog.RegularLevelCount(ENUM_Device_Type::Tablet));
}

TEST(ShippedContent, TunablesLoad) {
  const ContentResult<Tunables> tunables = Tunables::Load(Tunables::DefaultPath());
  ASSERT_TRUE(tunables.ok()) << tunables.Message();
  EXPECT_LT(tunables.value->unit.moveTime, 0.5f);
  EXPECT_GT(tunables.value->unit.moveTime, 0.0f);
  EXPECT_TRUE(tunables.value->tower.enemyTemplate.isEnemy);
  EXPECT_FALSE(tunables.value->tower.neutralTemplate.isFriendly || tunables.value->tower.neutralTemplate.isEnemy);
}
