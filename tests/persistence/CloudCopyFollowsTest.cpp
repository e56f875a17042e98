#include <algorithm>
#include <mutex>

#include "CloudSceneFixture.h"
#include "persistence/ProfileXml.h"
#include "persistence/SocialSignIn.h"
#include "support/DelayingProxy.h"
#include "support/LoopbackHttpServer.h"

namespace {

using Request = LoopbackHttpServer::Request;
using Response = LoopbackHttpServer::Response;

// The cloud copy follows the player: while signed in, every save written on the device is followed by
// an upload of the profile, without the game waiting for it.
class CloudCopyFollowsTest : public CloudSceneFixture {
 protected:
  bool UploadSettled() const { return !aws->UploadInFlight(); }

  S3rverProcess server;
  TempFolder device;
};

TEST_F(CloudCopyFollowsTest, EverySaveIsFollowedByAnUploadOfTheNewProfile) {
  ASSERT_TRUE(server.running()) << server.failure();
  SignedInDevice(device, Settings(server.url()));
  ASSERT_TRUE(RunUntil([&] { return TextHas("Server save completed"); })) << aws->text;

  XmlLoader::profile()->Coins = 321;
  saver->Save();
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return UploadSettled() && TextHas("Server save completed"); })) << aws->text;
  const auto found = FetchedOnAnotherDevice(Settings(server.url()));
  ASSERT_TRUE(found) << aws->text;
  EXPECT_EQ(found->Coins, 321);
  EXPECT_EQ(found->Email, kPlayer);
}

// Saves made while an upload is on its way fold into one more upload, of the newest profile; the frames
// go on meanwhile.
TEST_F(CloudCopyFollowsTest, SavesDuringAnUploadFoldIntoOneMoreOfTheNewestProfile) {
  std::mutex mutex;
  std::vector<std::string> puts;
  LoopbackHttpServer slow([&](const Request& r) {
    if (r.method != "PUT") return Response{404, "<Error><Code>NoSuchKey</Code><Message>none</Message></Error>"};
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::lock_guard lock(mutex);
    puts.push_back(r.body);
    return Response{200, "", "application/xml", {"ETag: \"e" + std::to_string(puts.size()) + "\""}};
  });
  SignedInDevice(device, Settings(slow.url()));
  ASSERT_TRUE(aws->UploadInFlight()) << "the sign-in's save sends the first copy";
  int framesDuringUpload = 0;
  for (int coins = 501; coins <= 505; ++coins) {
    XmlLoader::profile()->Coins = coins;
    saver->Save();
    Frames(2);
    if (aws->UploadInFlight()) framesDuringUpload += 2;
  }
  ASSERT_TRUE(RunUntil([&] { return UploadSettled(); }));
  EXPECT_GT(framesDuringUpload, 0) << "play went on while the upload was out";
  std::lock_guard lock(mutex);
  ASSERT_EQ(puts.size(), 2u) << "the first upload and one for all the saves made while it was out";
  const auto last = ProfileXml::Read(puts.back());
  ASSERT_TRUE(last.profile) << last.error;
  EXPECT_EQ(last.profile->Coins, 505);
}

// What the store answers decides whether the copy is stored: a 200 without an ETag (a login page, a
// proxy's page) stored nothing, so it is a failure, and the copy is sent again at the next save.
TEST_F(CloudCopyFollowsTest, AnAnswerWithoutAnETagIsNoStoredCopy) {
  std::atomic<bool> portal{true};
  LoopbackHttpServer store([&](const Request& r) {
    if (r.method != "PUT") return Response{404, "<Error><Code>NoSuchKey</Code><Message>none</Message></Error>"};
    if (portal) return Response{200, "<html><body>Please log in to the hotel network</body></html>", "text/html"};
    return Response{200, "", "application/xml", {"ETag: \"stored\""}};
  });
  SignedInDevice(device, Settings(store.url()));
  ASSERT_TRUE(RunUntil([&] { return UploadSettled() && TextHas("Server save failed"); })) << aws->text;
  EXPECT_FALSE(TextHas("Server save completed")) << aws->text;
  EXPECT_TRUE(TextHas("no ETag")) << aws->text;
  EXPECT_TRUE(Logged("Server save failed: HTTP 200 with an unreadable reply: the answer has no ETag"));
  ASSERT_TRUE(LocalFile());
  EXPECT_EQ(LocalFile()->Email, kPlayer) << "the local save is untouched";

  portal = false;
  saver->Save();
  ASSERT_TRUE(RunUntil([&] { return UploadSettled() && TextHas("Server save completed"); })) << aws->text;
}

// The sign-in waits 2 s of game time for the fetch; an answer that comes later must not replace the
// copy the game went on with.
TEST_F(CloudCopyFollowsTest, AFetchAnswerAfterTheSignInStoppedWaitingIsDropped) {
  ASSERT_TRUE(server.running()) << server.failure();
  TempFolder first;
  SignedInDevice(first, Settings(server.url()));
  XmlLoader::profile()->Coins = 900;
  saver->Save();
  ASSERT_TRUE(RunUntil([&] { return UploadSettled() && TextHas("Server save completed"); })) << aws->text;

  DelayingProxy slow(server.port(), std::chrono::milliseconds(3500));
  CloudSettings settings = Settings(slow.url());
  settings.requestTimeoutSeconds = 10;
  StartReturningDevice(device, settings);
  XmlLoader::profile()->Coins = 12;
  SignIn(kPlayer);
  ASSERT_TRUE(RunUntil([&] { return XmlLoader::cloudProfile == XmlLoader::profile(); })) << "the wait ran out";
  ASSERT_TRUE(RunUntil([&] { return TextHas("ignored an answer that came after the sign-in stopped waiting"); }))
      << aws->text;
  Frames(3);
  EXPECT_EQ(XmlLoader::cloudProfile, XmlLoader::profile());
  EXPECT_EQ(XmlLoader::profile()->Coins, 12);
  EXPECT_TRUE(loader->FinishedLoading());
}

// Every e-mail the sign-in accepts can be uploaded: the longest addresses, ".." and a trailing "."
// included (the upload's local file has a fixed name, whatever the e-mail).
TEST_F(CloudCopyFollowsTest, EveryAcceptedEmailCanBeUploaded) {
  std::mutex mutex;
  std::vector<std::string> targets;
  LoopbackHttpServer store([&](const Request& r) {
    if (r.method != "PUT") return Response{404, "<Error><Code>NoSuchKey</Code><Message>none</Message></Error>"};
    std::lock_guard lock(mutex);
    targets.push_back(r.target);
    return Response{200, "", "application/xml", {"ETag: \"stored\""}};
  });
  const std::string domain = "@example.org";
  for (const std::string& email : {std::string(248 - domain.size(), 'a') + domain,
                                   std::string(250 - domain.size(), 'b') + domain,
                                   std::string(254 - domain.size(), 'c') + domain, std::string("ana..bo@example.org."),
                                   std::string("ana.@example.org")}) {
    SCOPED_TRACE(email);
    ASSERT_EQ(AwsConnection::CheckEmail(email), "");
    TempFolder folder;
    SignedInDevice(folder, Settings(store.url()), email);
    ASSERT_TRUE(RunUntil([&] { return UploadSettled() && TextHas("Server save"); })) << aws->text;
    EXPECT_TRUE(TextHas("Server save completed")) << aws->text;
    std::lock_guard lock(mutex);
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back(), "/towerhold-test/" + S3Client::EncodeKey(email + ".xml"));
  }
}

// A save asked for as the application quits is written at once: no frame runs after the quit.
TEST_F(CloudCopyFollowsTest, ASaveAskedForAtQuitIsWrittenWithoutAnotherFrame) {
  StartReturningDevice(device, Settings("http://127.0.0.1:9"));
  XmlLoader::profile()->Coins = 4321;
  saver->Save();  // due on the next frame, which never comes
  world->SendApplicationQuit();
  EXPECT_EQ(LocalFile()->Coins, 4321);
  XmlLoader::profile()->Coins = 4322;
  world->SendApplicationPause(true);  // going to the background writes at once too
  EXPECT_EQ(LocalFile()->Coins, 4322);
}

}  // namespace
