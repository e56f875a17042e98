/*
 * Runs the dialogue in which the player picks between the device's copy and the cloud copy of a
 * profile. SetUp gives the loader both copies; FacebookLoggedIn then opens the dialogue, and a
 * button click passes the choice back to the loader, which finishes loading. The dialogue has to
 * live through one frame before the sign-in, or it would not hear the request.
 */
#include "ProfileFixture.h"
#include "persistence/SaveDialogue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

struct SaveDialogueTest : ProfileFixture {
  void SetUp() override {
    ProfileFixture::SetUp();
    dialogue = &world->CreateObject("Save dialogue").AddComponent<SaveDialogue>();
    Frames(1);  // the dialogue listens from its first frame on

    Profile local = Sample();
    // The dialogue counts levels from one: 0 is shown as Level 1 here, and the cloud copy's 1 as
    // Level 2.
    local.LevelReached = 0;
    local.LastPlayed = "01.1.2025. 10.00.00";
    LocalSave::Write(local);
    loader->LoadLocal();
    FetchCloudCopy();
  }
  void FetchCloudCopy() {
    Profile fromCloud = Sample();
    fromCloud.LastPlayed = "02.1.2025. 10.00.00";
    ASSERT_TRUE(loader->LoadServer(ProfileXml::Write(fromCloud)));
  }
  SaveDialogue* dialogue = nullptr;
};

TEST_F(SaveDialogueTest, OpensWhenASignInFindsACloudCopyAndShowsBothCopies) {
  EXPECT_FALSE(dialogue->isOpen());
  ASSERT_TRUE(dialogue->window);
  EXPECT_FALSE(dialogue->window->activeSelf());
  loader->FacebookLoggedIn();
  ASSERT_TRUE(dialogue->isOpen());
  EXPECT_TRUE(dialogue->window->activeSelf());
  EXPECT_EQ(dialogue->localCopyText(), "This device\nLast played: 01.1.2025. 10.00.00\nLevel 1");
  EXPECT_EQ(dialogue->cloudCopyText(), "Cloud\nLast played: 02.1.2025. 10.00.00\nLevel 2");
  EXPECT_EQ(dialogue->localCopyLabel->text, dialogue->localCopyText());
  EXPECT_EQ(dialogue->cloudCopyLabel->text, dialogue->cloudCopyText());
}

TEST_F(SaveDialogueTest, EachButtonChoosesItsCopyOnce) {
  // A click on the button (as the pointer would make it).
  const auto press = [this](bool cloudButton) {
    (cloudButton ? dialogue->cloudCopyButton : dialogue->localCopyButton)->onClick.Invoke();
  };
  for (const bool cloudButton : {false, true}) {
    // Choosing a copy makes it both the local and the cloud profile, so the second round needs a
    // fresh cloud copy to have two to choose from.
    FetchCloudCopy();
    // Both pointers are kept now, because the choice replaces the loader's own.
    const auto local = XmlLoader::localProfile;
    const auto fromCloud = XmlLoader::cloudProfile;
    loader->FacebookLoggedIn();
    ASSERT_TRUE(dialogue->isOpen());
    press(cloudButton);
    EXPECT_FALSE(dialogue->isOpen());
    EXPECT_FALSE(dialogue->window->activeSelf());
    EXPECT_TRUE(loader->FinishedLoading());
    // If both were the same object, the next check would pass whichever button was pressed.
    ASSERT_NE(local, fromCloud);
    EXPECT_EQ(XmlLoader::profile(), cloudButton ? fromCloud : local);

    const auto chosen = XmlLoader::profile();
    press(!cloudButton);  // closed: ignored
    EXPECT_EQ(XmlLoader::profile(), chosen);
  }
}

}  // namespace
