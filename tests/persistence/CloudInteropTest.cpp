#include <fstream>
#include <sstream>

#include "CloudSceneFixture.h"
#include "persistence/ProfileXml.h"
#include "persistence/SocialSignIn.h"
#include "support/DelayingProxy.h"
#include "support/AwsCli.h"
#include "support/SigV4Proxy.h"

namespace {

namespace fs = std::filesystem;

// The cloud copy as other programs see it: the service's own command-line client reads what the game
// stored and stores what the game reads; a proxy of ours checks every signature (the local server
// takes any); and the network may fail in every way without costing the player anything.
class CloudInteropTest : public CloudSceneFixture {
 protected:
  void SetUp() override {
    CloudSceneFixture::SetUp();
    ASSERT_TRUE(server.running()) << server.failure();
  }
  bool Uploaded() const { return !aws->UploadInFlight() && TextHas("Server save completed"); }
  bool UploadFailed() const { return !aws->UploadInFlight() && TextHas("Server save failed"); }
  void SaveCoins(int coins) {
    XmlLoader::profile()->Coins = coins;
    saver->Save();
    Frames(1);
  }
  LoggedCommand Aws(const std::string& arguments) const { return AwsCli::Run(server.url(), arguments, tools.path()); }
  static std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  S3rverProcess server;
  TempFolder device, tools;
  const std::string key = std::string(kPlayer) + ".xml";
};

TEST_F(CloudInteropTest, TheServicesOwnClientReadsWhatTheGameStoredAndTheGameReadsWhatItStored) {
  SignedInDevice(device, Settings(server.url()));
  SaveCoins(4444);
  ASSERT_TRUE(RunUntil([&] { return Uploaded(); })) << aws->text;
  const fs::path fetched = tools.path() / "fetched.xml";
  const LoggedCommand get = Aws(std::string("s3api get-object --bucket ") + S3rverProcess::kBucket + " --key '" + key +
                                "' '" + fetched.string() + "'");
  ASSERT_TRUE(get.ok()) << get.tail;
  const ProfileXml::Result read = ProfileXml::Read(ReadText(fetched));
  ASSERT_TRUE(read.profile) << read.error;
  EXPECT_EQ(read.profile->Coins, 4444);
  EXPECT_EQ(read.profile->Email, kPlayer);

  Profile theirs = XmlSaver::CreateEmptyProfile(kPlayer);
  theirs.Coins = 2468;
  theirs.Crystals = 13;
  theirs.LastPlayed = "01.1.2099. 10.00.00";
  const fs::path upload = tools.path() / "upload.xml";
  std::ofstream(upload, std::ios::binary) << ProfileXml::Write(theirs);
  const LoggedCommand put = Aws(std::string("s3api put-object --bucket ") + S3rverProcess::kBucket + " --key '" + key +
                                "' --content-type application/xml --body '" + upload.string() + "'");
  ASSERT_TRUE(put.ok()) << put.tail;

  TempFolder second;
  StartReturningDevice(second, Settings(server.url()));
  ASSERT_EQ(SocialSignIn::SignIn(kPlayer), "");
  ASSERT_TRUE(RunUntil([&] { return XmlLoader::cloudProfile && !loader->FinishedLoading(); })) << aws->text;
  loader->SelectCloudSave();
  EXPECT_EQ(XmlLoader::profile()->Coins, 2468);
  EXPECT_EQ(XmlLoader::profile()->Crystals, 13);
  Frames(2);
  EXPECT_EQ(LocalFile()->Coins, 2468);
}

// The local server takes any signature; behind a proxy that checks them with the known secret, the
// game's requests pass, and a game holding a wrong secret fails with a message that says so.
TEST_F(CloudInteropTest, SignaturesAreCheckedAndAWrongSecretFailsClearly) {
  SigV4Proxy checking(server.url(), S3rverProcess::kSecretAccessKey);
  SignedInDevice(device, Settings(checking.url()));
  SaveCoins(777);
  ASSERT_TRUE(RunUntil([&] { return Uploaded(); })) << aws->text;
  const auto found = FetchedOnAnotherDevice(Settings(checking.url()));
  ASSERT_TRUE(found) << aws->text;
  EXPECT_EQ(found->Coins, 777);
  EXPECT_EQ(checking.refused(), 0);
  EXPECT_GE(checking.passed(), 3);

  CloudSettings wrong = Settings(checking.url());
  wrong.secretAccessKey = "not-the-secret";
  TempFolder other;
  StartReturningDevice(other, wrong);
  XmlLoader::profile()->Email = kPlayer;
  aws->SetPlayer(kPlayer);
  aws->PostObject();
  ASSERT_TRUE(RunUntil([&] { return UploadFailed(); })) << aws->text;
  EXPECT_TRUE(TextHas("Server save failed: HTTP 403 SignatureDoesNotMatch: The request signature we calculated does "
                      "not match the signature you provided. Check your key and signing method."))
      << aws->text;
  EXPECT_GT(checking.refused(), 0);
  for (const auto& line : Log::Lines()) EXPECT_EQ(line.text.find("not-the-secret"), std::string::npos) << line.text;
}

// Between the game and the store, a network that answers 500s, resets connections and then stalls for
// 20 s: play goes on, the local save keeps every change, and the copy lands once the store answers
// again, without another save asking for it.
TEST_F(CloudInteropTest, ThroughFaultsPlayGoesOnAndTheCopyLandsOnceTheStoreAnswers) {
  DelayingProxy network(server.port(), std::chrono::milliseconds(0));
  SignedInDevice(device, Settings(network.url()));
  ASSERT_TRUE(RunUntil([&] { return Uploaded(); })) << aws->text;

  struct Stage {
    const char* name;
    DelayingProxy::Fault fault;
    std::chrono::milliseconds delay;
    const char* failure;
  } stages[] = {
      {"500s", DelayingProxy::Fault::Answer500, std::chrono::milliseconds(0), "HTTP 500 InternalError"},
      {"a reset", DelayingProxy::Fault::Reset, std::chrono::milliseconds(0), "no answer from the server"},
      {"a 20 s stall", DelayingProxy::Fault::None, std::chrono::seconds(20), "timed out"},
  };
  int coins = 1000;
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    network.SetFault(stage.fault);
    network.SetDelay(stage.delay);
    SaveCoins(++coins);
    int framesWhileOut = 0;
    ASSERT_TRUE(RunUntil([&] {
      if (aws->UploadInFlight()) ++framesWhileOut;
      return UploadFailed();
    })) << aws->text;
    EXPECT_TRUE(TextHas(stage.failure)) << aws->text;
    EXPECT_GT(framesWhileOut, 0) << "the frames went on while the upload was out";
    ASSERT_TRUE(LocalFile());
    EXPECT_EQ(LocalFile()->Coins, coins) << "the local save holds the change";
  }
  network.SetFault(DelayingProxy::Fault::None);
  network.SetDelay(std::chrono::milliseconds(0));
  ASSERT_TRUE(RunUntil([&] { return Uploaded(); })) << aws->text;  // the retry after its pause
  const auto found = FetchedOnAnotherDevice(Settings(server.url()));
  ASSERT_TRUE(found) << aws->text;
  EXPECT_EQ(found->Coins, coins);
}

}  // namespace
