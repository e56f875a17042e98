/*
 * Plays the cloud save through from start to end against a local S3 server process: one device
 * uploads a profile, another signs in and fetches it, and the save dialogue decides which copy is
 * played on. Transfers finish some frames after the call, so the tests run frames until the status
 * text or the loader's state shows the outcome, and only then compare. The profiles and the e-mail
 * are static state, so a device has to be started before its values are set. Broken servers stand
 * in for the real one where failures are tested.
 */
#include <algorithm>

#include "CloudSceneFixture.h"
#include "persistence/ProfileXml.h"
#include "persistence/SocialSignIn.h"
#include "platform/storage/Preferences.h"
#include "support/DelayingProxy.h"
#include "support/LoopbackHttpServer.h"

namespace {

// Built anew for each test, so a copy uploaded by one test is not on the server of the next.
class AwsConnectionCloudTest : public CloudSceneFixture {
 protected:
  void SetUp() override {
    CloudSceneFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test waits for a server
    // that did not start.
    ASSERT_TRUE(server.running()) << server.failure();
  }
  // Device A plays, signs in and uploads its profile.
  void UploadFromDeviceA(int coins, const CloudSettings& settings) {
    // The e-mail is needed in two places: in the profile, which is what gets uploaded, and in
    // SetPlayer, which settles the name it is stored under. Both must be in place before
    // PostObject.
    StartDevice(deviceA, settings);
    XmlLoader::profile()->Coins = coins;
    XmlLoader::profile()->Email = kPlayer;
    aws->SetPlayer(kPlayer);
    aws->PostObject();
    // The upload runs on over the following frames; starting the second device earlier could find
    // no copy on the server.
    ASSERT_TRUE(RunUntil([&] { return TextHas("Server save completed"); })) << aws->text;
  }

  S3rverProcess server;
  TempFolder deviceA, deviceB;
};

TEST_F(AwsConnectionCloudTest, SignInOnASecondDeviceFindsTheCloudCopyAndPlaysWithIt) {
  UploadFromDeviceA(777, Settings(server.url()));
  EXPECT_TRUE(Logged("Server save completed"));

  StartReturningDevice(deviceB, Settings(server.url()));
  // 150 is what the returning device has of its own. It differs from the uploaded 777, so each
  // later check tells which copy it sees.
  EXPECT_EQ(XmlLoader::profile()->Coins, 150);
  EXPECT_FALSE(XmlLoader::cloudProfile);
  SignIn(kPlayer);
  // The copy has arrived and the loader is unfinished again: the dialogue is open, and until a
  // choice is made there is no current profile.
  ASSERT_TRUE(RunUntil([&] { return XmlLoader::cloudProfile && !loader->FinishedLoading(); })) << aws->text;
  EXPECT_TRUE(AwsConnection::Connected());
  EXPECT_TRUE(Logged("Aws connnected"));
  EXPECT_TRUE(Logged("Email: ana+test@example.org"));
  EXPECT_TRUE(Logged("OpenSaveDialogue()"));
  EXPECT_FALSE(XmlLoader::profile());
  EXPECT_EQ(XmlLoader::cloudProfile->Coins, 777);
  // rfind with position 0 can match only at the start, so this tests a beginning. The rest of the
  // text is the fetched profile.
  EXPECT_EQ(aws->text.rfind("fetching ana+test@example.org.xml from bucket towerhold-test\n<?xml", 0), 0u) << aws->text;

  // While the dialogue is open, application events ask for saves that are dropped.
  const auto before = LocalFile();
  // With no current profile there is nothing valid to write. A save let through here would change
  // the local file before the player has chosen.
  world->SendApplicationPause(true);
  world->SendApplicationFocus(false);
  world->SendApplicationQuit();
  Frames(3);
  EXPECT_EQ(*LocalFile(), *before);

  loader->SelectCloudSave();
  ASSERT_TRUE(XmlLoader::profile());
  EXPECT_EQ(XmlLoader::profile()->Coins, 777);
  // 777 + 5 = 782 is a value neither copy had, so finding it in the file proves that saving works
  // again after the choice.
  XmlLoader::profile()->Coins += 5;
  saver->Save();
  Frames(2);
  EXPECT_EQ(LocalFile()->Coins, 782);
  EXPECT_EQ(LocalFile()->Email, kPlayer);
}

TEST_F(AwsConnectionCloudTest, SigningInOnAFirstStartFetchesTheRealCloudCopy) {
  UploadFromDeviceA(640, Settings(server.url()));
  StartDevice(deviceB, Settings(server.url()));  // first start: the local copy stands in for the cloud one

  struct Refused {
    const char* email;
    const char* reason;
  } refused[] = {{"no-at-sign", "is not an e-mail address"},
                 {"@example.org", "is not an e-mail address"},
                 {"../x@example.org", "cannot name a cloud copy"}};
  for (const Refused& r : refused) EXPECT_NE(SocialSignIn::SignIn(r.email).find(r.reason), std::string::npos) << r.email;
  // A refused address must leave the connection as it was, still without a player.
  EXPECT_EQ(AwsConnection::email, "empty");

  // An empty answer means accepted; otherwise the answer is the reason for the refusal.
  EXPECT_EQ(SocialSignIn::SignIn(kPlayer), "");
  // A cloud profile is already set by the first start, so its presence alone proves nothing. The
  // loader going back to unfinished is what marks the arrival of the real copy.
  ASSERT_TRUE(RunUntil([&] { return XmlLoader::cloudProfile && !loader->FinishedLoading(); })) << aws->text;
  EXPECT_EQ(XmlLoader::cloudProfile->Coins, 640);
  EXPECT_EQ(SocialSignIn::SignIn(kPlayer), "no profile is chosen yet");  // the dialogue is open

  loader->SelectLocalSave();  // keeps this device's profile, now under the player's e-mail
  Frames(2);
  // The fetched 640 is dropped; the local 150 stays and only the e-mail is new.
  EXPECT_EQ(LocalFile()->Coins, 150);
  EXPECT_EQ(LocalFile()->Email, kPlayer);
}

TEST_F(AwsConnectionCloudTest, ListAndDeleteReportIntoTheStatusTextUnderTheKeyPrefix) {
  CloudSettings settings = Settings(server.url());
  // The prefix becomes part of the stored key, so listings show "players/" before the name, while
  // the "deleting" message names the file without it.
  settings.keyPrefix = "players/";
  UploadFromDeviceA(300, settings);

  aws->GetObjects();
  ASSERT_TRUE(RunUntil([&] { return TextHas("Got Response"); })) << aws->text;
  EXPECT_EQ(aws->text, "Fetching all the Objects from towerhold-test\nGot Response \nPrinting now \n"
                       "players/ana+test@example.org.xml\n");

  // Each call starts the status text afresh. That is why the same words can be waited for again
  // and again: a leftover "Got Response" would end the wait at once.
  aws->GetBucketList();
  ASSERT_TRUE(RunUntil([&] { return TextHas("Got Response"); })) << aws->text;
  // The creation date differs from run to run, so the comparison stops just before it.
  EXPECT_EQ(aws->text.rfind("Fetching all the Buckets\nGot Response \nPrinting now \nbucket = towerhold-test, "
                            "created date = ", 0),
            0u)
      << aws->text;

  aws->DeleteObject();
  ASSERT_TRUE(RunUntil([&] { return TextHas("Got Response"); })) << aws->text;
  EXPECT_EQ(aws->text, "deleting ana+test@example.org.xml from bucket towerhold-test\nGot Response \n \n"
                       "deleted objects \nplayers/ana+test@example.org.xml\n");

  // Listing once more shows that the object is gone from the server, not merely reported as
  // deleted: the heading comes with no key below it.
  aws->GetObjects();
  ASSERT_TRUE(RunUntil([&] { return TextHas("Got Response"); }));
  EXPECT_EQ(aws->text, "Fetching all the Objects from towerhold-test\nGot Response \nPrinting now \n");
}

TEST_F(AwsConnectionCloudTest, TheSharedEmptyObjectNeverBecomesACloudCopy) {
  StartDevice(deviceA, Settings(server.url()));
  EXPECT_EQ(AwsConnection::FileName, "empty.xml");
  aws->PostObject();  // a device that never signed in uploads under "empty.xml"
  ASSERT_TRUE(RunUntil([&] { return TextHas("Server save completed"); })) << aws->text;

  aws->GetObject();
  // Waiting for a cloud profile would run out of time here, since none may appear; being connected
  // is the sign that the fetch succeeded.
  ASSERT_TRUE(RunUntil([&] { return AwsConnection::Connected(); })) << aws->text;
  EXPECT_FALSE(XmlLoader::cloudProfile);
  EXPECT_FALSE(AwsConnection::gettingCloudSave);
  // The body did arrive, so the absent cloud profile comes from passing over this object and not
  // from a failed download.
  EXPECT_TRUE(TextHas("<Email>empty</Email>"));
}

TEST_F(AwsConnectionCloudTest, NoCopyYetKeepsTheLocalProfileAfterTheWait) {
  StartReturningDevice(deviceA, Settings(server.url()));
  XmlLoader::profile()->Coins = 42;
  SignIn("nobody-yet@example.org");
  // The first condition matters: two empty references would compare equal and end the wait too
  // early.
  ASSERT_TRUE(RunUntil([&] { return XmlLoader::cloudProfile && XmlLoader::cloudProfile == XmlLoader::profile(); }));
  EXPECT_TRUE(TextHas("HTTP 404 NoSuchKey")) << aws->text;
  EXPECT_FALSE(AwsConnection::Connected());
  EXPECT_TRUE(loader->FinishedLoading());
  Frames(2);
  EXPECT_EQ(LocalFile()->Coins, 42);
  EXPECT_EQ(Preferences::GetInt("saveDialogue"), 1);
}

// A broken cloud in every way the issue lists: the game keeps running on the local profile, the local file
// keeps the player's values, and the status text says what went wrong.
TEST_F(AwsConnectionCloudTest, ABrokenCloudLeavesTheLocalProfileAndSaysWhatHappened) {
  using Response = LoopbackHttpServer::Response;
  // Answers every request with a server error, and its request list shows how often the client
  // tried.
  LoopbackHttpServer failing([](const LoopbackHttpServer::Request&) {
    return Response{500, "<Error><Code>InternalError</Code><Message>broken</Message></Error>"};
  });
  // The transfer itself succeeds here; it is reading the profile that fails.
  LoopbackHttpServer garbage([](const LoopbackHttpServer::Request&) { return Response{200, "<Profile><Coins>x<"}; });
  // Passes on to the working server, but with a delay of 30 seconds, which must stay longer than
  // the client's time limit for the case to end in "timed out".
  DelayingProxy slow(server.port(), std::chrono::seconds(30));
  S3rverProcess stopped;
  ASSERT_TRUE(stopped.running());
  // The address is taken while the server runs and used after it has stopped, so nothing answers
  // there.
  const std::string stoppedUrl = stopped.url();
  stopped.Stop();

  struct Case {
    const char* name;
    std::string endpoint;
    const char* inText;
  } cases[] = {
      {"server stopped", stoppedUrl, "no answer from the server"},
      {"slow server", slow.url(), "timed out"},
      {"answering 500", failing.url(), "HTTP 500 InternalError: broken"},
      {"garbage profile", garbage.url(), "is not a readable profile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder device;
    StartReturningDevice(device, Settings(c.endpoint));
    // Set apart from the starting 150, so the file must hold the player's value and not a default.
    XmlLoader::profile()->Coins = 515;
    SignIn(kPlayer);
    ASSERT_TRUE(RunUntil([&] { return TextHas("Got Exception") && XmlLoader::cloudProfile == XmlLoader::profile(); }))
        << aws->text;
    EXPECT_TRUE(TextHas(c.inText)) << aws->text;
    EXPECT_TRUE(loader->FinishedLoading());
    // The wait above would also be met by two empty profiles, and the next line needs a real one.
    ASSERT_TRUE(XmlLoader::profile());
    EXPECT_EQ(XmlLoader::profile()->Coins, 515);
    Frames(2);
    EXPECT_EQ(LocalFile()->Coins, 515);
  }
  // Counting works on one copy of the list. Three GETs are the first try and two retries; uploads
  // are left out by their method.
  const auto requests = failing.requests();
  // The fetch's 500s were retried, then given up; the save after the sign-in tried its upload too.
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "GET"; }), 3);
}

TEST_F(AwsConnectionCloudTest, KeysAndSecretsNeverReachTheLog) {
  const std::string secret = "SECRET+never/logged=42";
  CloudSettings settings = Settings(server.url());
  settings.secretAccessKey = secret;
  UploadFromDeviceA(10, settings);
  aws->GetObject();
  aws->GetObjects();
  ASSERT_TRUE(RunUntil([&] { return TextHas("Got Response"); }));

  // Sends the received authorization header back inside the error message, so what the client sent
  // there returns by way of its own failure report.
  LoopbackHttpServer failing([](const LoopbackHttpServer::Request& r) {
    return LoopbackHttpServer::Response{403, "<Error><Code>AccessDenied</Code><Message>" + r.Header("authorization") +
                                                 "</Message></Error>"};
  });
  CloudSettings broken = Settings(failing.url());
  broken.secretAccessKey = secret;
  // Points the running connection at the other server without starting a new device.
  aws->Configure(broken);
  aws->PostObject();
  ASSERT_TRUE(RunUntil([&] { return TextHas("Server save failed"); }));
  // Checked after both the successful and the refused requests, so the messages of both outcomes
  // are covered.
  for (const auto& line : Log::Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  EXPECT_EQ(aws->text.find(secret), std::string::npos);
}

}  // namespace
