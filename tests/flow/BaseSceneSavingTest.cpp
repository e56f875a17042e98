#include <filesystem>

#include "FlowFixture.h"
#include "services/analytics/FirebaseAnalyticsSetup.h"
#include "services/analytics/FirebaseSDKInit.h"
#include "menu_ui/GoldCounter.h"
#include "menu_ui/SaveToast.h"
#include "persistence/GameResources.h"
#include "persistence/LocalSave.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

namespace {

// The real base scene, for what its managers do together about saving.
class BaseSceneSavingTest : public FlowFixture {};

// Both components that run the analytics start-up check are in the base scene.
TEST_F(BaseSceneSavingTest, TheBaseSceneRunsBothStartUpChecks) {
  StartUp();
  EXPECT_TRUE(world->FindObjectOfType<ZEK::FirebaseAnalytics::FirebaseAnalyticsSetup>());
  EXPECT_TRUE(world->FindObjectOfType<ZEK::FirebaseAnalytics::FirebaseSDKInit>());
}

// A save that fails is shown to the player, the game plays on, and the next save request tries again;
// once one succeeds the line goes and the file holds every change.
TEST_F(BaseSceneSavingTest, AFailedSaveIsShownAndTheNextSaveTriesAgain) {
  StartUp();
  SaveToast* toast = world->FindObjectOfType<SaveToast>();
  ASSERT_TRUE(toast);
  ASSERT_TRUE(GoldCounter::Instance);
  const int coins = GameResources::Instance->Coins();
  // A folder where the profile file should be: no write can replace it.
  std::filesystem::remove(LocalSave::Path());
  std::filesystem::remove(LocalSave::BackupPath());
  std::filesystem::create_directory(LocalSave::Path());

  GoldCounter::Instance->AddGold(10);
  Frames(2);
  EXPECT_NE(toast->shownText().find("Your progress could not be saved"), std::string::npos) << toast->shownText();
  EXPECT_NE(toast->shownText().find("It is tried again at the next save"), std::string::npos);
  EXPECT_FALSE(XmlSaver::lastFailure.empty());
  EXPECT_EQ(GameResources::Instance->Coins(), coins + 10) << "play goes on";

  std::filesystem::remove(LocalSave::Path());
  GoldCounter::Instance->AddGold(5);
  Frames(2);
  EXPECT_EQ(toast->shownText(), "");
  EXPECT_TRUE(XmlSaver::lastFailure.empty());
  const auto saved = LocalSave::Read().profile;
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Coins, coins + 15);
}

}  // namespace
