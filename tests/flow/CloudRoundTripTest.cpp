#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "FlowFixture.h"
#include "menu_ui/GoldCounter.h"
#include "persistence/AwsConnection.h"
#include "persistence/LocalSave.h"
#include "persistence/ProfileXml.h"
#include "persistence/SaveDialogue.h"
#include "persistence/SocialSignIn.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/AwsCli.h"
#include "support/GestureLines.h"
#include "support/S3rverProcess.h"

namespace {

namespace fs = std::filesystem;

// The cloud copy through the real game, end to end: a signed-in player wins a battle in the game binary
// and the bucket holds the new coins; on a second device the same player signs in, keeps the cloud copy
// and sees those coins on the stat bar.
class CloudRoundTripTest : public FlowFixture {
 protected:
  static constexpr const char* kPlayer = "ana+trip@example.org";

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  CloudSettings Settings() const {
    CloudSettings s;
    s.S3BucketName = S3rverProcess::kBucket;
    s.s3Endpoint = server.url();
    s.s3PathStyle = true;
    s.accessKeyId = S3rverProcess::kAccessKeyId;
    s.secretAccessKey = S3rverProcess::kSecretAccessKey;
    return s;
  }

  // Device A: a player who signed in before, with the store set up in its cloud settings.
  void SignedInDeviceA(int coins) {
    DataFolder::SetPath(deviceA.path());
    WriteProfile([coins](Profile& p) {
      p.Email = kPlayer;
      p.Coins = coins;
    });
    Preferences::SetInt(XmlLoader::kSaveDialoguePreference, 1);
    std::ofstream(deviceA.path() / "cloud.json")
        << R"({"S3BucketName": ")" << S3rverProcess::kBucket << R"(", "s3Endpoint": ")" << server.url()
        << R"(", "s3PathStyle": true, "accessKeyId": "S3RVER"})";
    DataFolderLock::Release();  // the game takes the folder now
  }
  LoggedCommand Game(const std::string& arguments) const {
    return LoggedCommand::Run("TOWERHOLD_S3_SECRET_ACCESS_KEY=S3RVER '" TOWERHOLD_EXE "' --headless --data-dir '" +
                                  deviceA.path().string() + "' " + arguments,
                              files.path() / "game.log");
  }
  // The player's object in the bucket, as the service's own client reads it.
  ProfileXml::Result InTheBucket() const {
    const fs::path fetched = files.path() / "fetched.xml";
    fs::remove(fetched);
    const LoggedCommand get = AwsCli::Run(server.url(),
                                          std::string("s3api get-object --bucket ") + S3rverProcess::kBucket + " --key '" +
                                              kPlayer + ".xml' '" + fetched.string() + "'",
                                          files.path());
    if (!get.ok()) return {std::nullopt, "aws: " + get.tail};
    return ProfileXml::Read(Read(fetched));
  }

  S3rverProcess server;
  TempFolder deviceA, files;
};

TEST_F(CloudRoundTripTest, AWonBattleReachesTheCloudAndASecondDeviceKeepsIt) {
  ASSERT_TRUE(server.running()) << server.failure();
  SignedInDeviceA(150);
  std::string gestures = DragLines(0.5, 0, 1);
  for (double t = 8.0; t < 90.0; t += 8.0) gestures += DragLines(t, 0, 2) + DragLines(t + 0.5, 3, 2);
  std::ofstream(files.path() / "win.txt") << gestures;
  const fs::path state = files.path() / "state.json";
  const LoggedCommand battle = Game("--level 0 --seconds 120 --seed 1 --input '" + (files.path() / "win.txt").string() +
                                    "' --state-out '" + state.string() + "'");
  ASSERT_TRUE(battle.ok()) << battle.tail;
  const std::string played = Read(state);
  ASSERT_NE(played.find("\"result\": \"win\""), std::string::npos) << played;
  const std::string log = Read(files.path() / "game.log");
  EXPECT_NE(log.find("Server save completed"), std::string::npos) << log;

  const ProfileXml::Result cloud = InTheBucket();
  ASSERT_TRUE(cloud.profile) << cloud.error;
  EXPECT_EQ(cloud.profile->Coins, 300) << "the first win's 150 coins on top of a new player's 150";
  EXPECT_EQ(cloud.profile->LevelReached, 1);

  // Device B: a returning player of its own, who signs in with the same e-mail and keeps the cloud copy.
  DataFolder::SetPath(temp.path());
  WriteProfile([](Profile& p) { p.Coins = 20; });
  Preferences::SetInt(XmlLoader::kSaveDialoguePreference, 1);
  StartUp();
  ASSERT_TRUE(AwsConnection::Instance);
  AwsConnection::Instance->Configure(Settings());
  ASSERT_EQ(GoldCounter::Instance->Counter->text, "20");
  ASSERT_EQ(SocialSignIn::SignIn(kPlayer), "");
  SaveDialogue* dialogue = world->FindObjectOfType<SaveDialogue>();
  ASSERT_TRUE(dialogue);
  // Frames at the game's own pace: the sign-in waits 2 s of game time for the fetch's answer.
  for (int frame = 0; frame < 300 && !(dialogue->window && dialogue->window->activeInHierarchy()); ++frame) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 30));
  }
  ASSERT_TRUE(dialogue->window && dialogue->window->activeInHierarchy()) << AwsConnection::Instance->text;
  Click(dialogue->cloudCopyButton->gameObject());
  EXPECT_EQ(GoldCounter::Instance->Counter->text, "300");
  Frames(2);
  const auto kept = LocalSave::Read().profile;
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Coins, 300);
  EXPECT_EQ(kept->Email, kPlayer);
}

// Quitting asks for a save; the game ends only once it is written and its upload answered (a bounded
// wait), so a player who quits right after a change finds it in the cloud.
TEST_F(CloudRoundTripTest, QuittingWritesTheSaveAndWaitsForItsUpload) {
  ASSERT_TRUE(server.running()) << server.failure();
  SignedInDeviceA(4321);
  const LoggedCommand run = Game("--frames 3");
  ASSERT_TRUE(run.ok()) << run.tail;
  const ProfileXml::Result cloud = InTheBucket();
  ASSERT_TRUE(cloud.profile) << cloud.error;
  EXPECT_EQ(cloud.profile->Coins, 4321);
  EXPECT_EQ(cloud.profile->Email, kPlayer);
}

}  // namespace
