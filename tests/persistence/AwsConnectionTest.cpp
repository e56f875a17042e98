/*
 * Checks the rules the connection applies on its own: reading settings, forming keys, refusing
 * e-mails and prefixes, saving on application events and building the upload policy. A loopback
 * server that answers 404 takes the place of the cloud, and its request count shows whether
 * refused input was stopped before anything was sent. Each test starts with a device connected to
 * that server; tests that need a connection created under other conditions first replace the whole
 * world. The clock is shared by the process, so it is released again after each test.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "CloudSceneFixture.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "support/LoopbackHttpServer.h"

namespace {

class AwsConnectionTest : public CloudSceneFixture {
 protected:
  void SetUp() override {
    CloudSceneFixture::SetUp();
    StartDevice(device, Settings(server.url()));
  }
  void TearDown() override {
    // The policy test fixes the clock. Releasing it here works even when that test stops early,
    // and later tests see real time again.
    Clock::FollowSystem();
    CloudSceneFixture::TearDown();
  }
  TempFolder device;
  // Already listening when SetUp asks for its address, because members are built before SetUp
  // runs.
  LoopbackHttpServer server{[](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{404, ""}; }};
};

TEST_F(AwsConnectionTest, BeforeAnyProfileTheKeyIsEmptyXml) {
  // The old world has to go first. Assigning the new one directly would build it while the old one
  // still exists, and a connection that finds another in place removes itself.
  world.reset();
  world = std::make_unique<World>();
  world->CreateObject("Managers").AddComponent<AwsConnection>();
  EXPECT_EQ(AwsConnection::email, "empty");
  EXPECT_EQ(AwsConnection::FileName, "empty.xml");
  EXPECT_FALSE(AwsConnection::Connected());
}

TEST_F(AwsConnectionTest, ReadsTheCloudSettingsOfTheDataFolderWhenCreated) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // connection reads it.
  std::ofstream(device.path() / CloudSettings::kFileName)
      << R"({"S3BucketName": "saves", "s3Region": "eu-west-3", "IdentityPoolId": "eu-west-3:x", "keyPrefix": "p/"})";
  world.reset();
  world = std::make_unique<World>();
  AwsConnection& fromFile = world->CreateObject("Managers").AddComponent<AwsConnection>();
  EXPECT_EQ(fromFile.S3BucketName, "saves");
  EXPECT_EQ(fromFile.s3Region, "eu-west-3");
  EXPECT_EQ(fromFile.IdentityPoolId, "eu-west-3:x");
  // The key is the prefix followed directly by the file name: "p/" and "empty.xml". The slash has
  // to come from the prefix itself.
  EXPECT_EQ(fromFile.ObjectKey(), "p/empty.xml");

  // Opening the file again empties it, so only the field of the wrong type is left. The bucket
  // then stays empty and the region is back at its default, with nothing kept from the first file.
  std::ofstream(device.path() / CloudSettings::kFileName) << R"({"S3BucketName": 7})";
  world.reset();
  world = std::make_unique<World>();
  AwsConnection& broken = world->CreateObject("Managers").AddComponent<AwsConnection>();
  EXPECT_EQ(broken.S3BucketName, "");
  EXPECT_EQ(broken.s3Region, "eu-central-1");
  EXPECT_TRUE(Logged("Cloud settings: " + (device.path() / "cloud.json").string() +
                     ": field \"S3BucketName\" must be a text"));
}

TEST_F(AwsConnectionTest, ASecondConnectionRemovesItself) {
  GameObject& other = world->CreateObject("Other");
  // A Ref turns empty when its component is destroyed, so it can still be asked after the removal,
  // where a plain pointer would dangle.
  const Ref<AwsConnection> duplicate(&other.AddComponent<AwsConnection>());
  // The duplicate is removed while a frame runs, not inside AddComponent.
  Frames(1);
  // Both static references must still lead to the first connection; the duplicate may not take
  // them over or clear them on its way out.
  EXPECT_EQ(AwsConnection::Instance, aws);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(XmlLoader::cloud, aws);
}

TEST_F(AwsConnectionTest, EmailsThatWouldChangeTheKeyPathAreRefusedWithAReason) {
  // Lengths count bytes: 64 + 1 + 189 = 254 is accepted, one more is refused. The address with a
  // zero byte is given its length of 15, since otherwise the text would end after "a".
  struct Case {
    std::string email;
    const char* reason;  // empty: accepted
  } cases[] = {
      {"ana+test@example.org", ""},
      {"o'brien.é@example.org", ""},
      {"..", "not an e-mail address"},
      {".", "not an e-mail address"},
      {"no-at-sign", "not an e-mail address"},
      {"@example.org", "not an e-mail address"},
      {"ana@", "not an e-mail address"},
      {"ana..bo@example.org.", ""},
      {"a\xff@example.org", "not valid UTF-8"},
      {"a\xc0\xaf@example.org", "not valid UTF-8"},  // an overlong "/"
      {"../../etc/x@y", "which would change the object's path"},
      {"a/b@example.org", "which would change the object's path"},
      {"a\\b@example.org", "which would change the object's path"},
      {"a\nb@example.org", "control character"},
      {std::string("a\0b@example.org", 15), "control character"},
      {"", "not an e-mail address"},
      {std::string(64, 'a') + "@" + std::string(189, 'b'), ""},  // 254 bytes, the longest address
      {std::string(64, 'a') + "@" + std::string(190, 'b'), "longer than 254 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    const std::string reason = AwsConnection::CheckEmail(c.email);
    // An accepted address needs its own comparison: searching for an empty text succeeds in any
    // string, so a wrong refusal would pass unnoticed.
    if (*c.reason == '\0')
      EXPECT_EQ(reason, "");
    else
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

TEST_F(AwsConnectionTest, ARefusedEmailOrPrefixSendsNothingAndSaysWhy) {
  // Setting a refused player raises no error; it is logged, and each later request then reports
  // the refusal in the status text.
  aws->SetPlayer("../other-player@example.org");
  EXPECT_TRUE(Logged("The cloud copy is off for the e-mail \"../other-player@example.org\""));
  aws->GetObject();
  // The flag must not stay set for a fetch that never began.
  EXPECT_FALSE(AwsConnection::gettingCloudSave);
  EXPECT_TRUE(TextHas("cannot name a cloud object")) << aws->text;
  aws->DeleteObject();
  EXPECT_TRUE(TextHas("cannot name a cloud object")) << aws->text;

  // One prefix for each refused form: a leading slash, an empty part between slashes, a ".." part
  // and a "." part.
  for (const char* prefix : {"/players/", "players//", "a/../", "./"}) {
    SCOPED_TRACE(prefix);
    CloudSettings settings = Settings(server.url());
    settings.keyPrefix = prefix;
    aws->Configure(settings);
    // Puts a valid e-mail back, so the refusal can come only from the prefix.
    aws->SetPlayer(kPlayer);
    aws->GetObject();
    EXPECT_TRUE(TextHas("is not usable")) << aws->text;
  }
  CloudSettings noBucket = Settings(server.url());
  noBucket.S3BucketName.clear();
  aws->Configure(noBucket);
  aws->GetObjects();
  EXPECT_TRUE(TextHas("no bucket is set (S3BucketName")) << aws->text;
  // Gives a request that was queued by mistake the frames to go out before the count is read.
  Frames(3);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AwsConnectionTest, UploadNeedsAChosenProfile) {
  XmlLoader::SetProfile(nullptr);  // the save dialogue is open
  aws->PostObject();
  // The refusal is in the text as soon as the call returns, so no frames are needed before this
  // check.
  EXPECT_EQ(aws->text, "Retrieving the file\nGot Exception \nno profile is chosen; nothing was uploaded");
  EXPECT_TRUE(Logged("Server save failed: no profile is chosen"));
  Frames(2);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AwsConnectionTest, ApplicationEventsRequestASave) {
  using Send = void (*)(World&);
  // Both directions of pause and focus are listed, since returning to the game asks for a save
  // just as leaving it does.
  const Send events[] = {
      [](World& w) { w.SendApplicationPause(true); },
      [](World& w) { w.SendApplicationPause(false); },
      [](World& w) { w.SendApplicationFocus(false); },
      [](World& w) { w.SendApplicationFocus(true); },
      [](World& w) { w.SendApplicationQuit(); },
  };
  // Each event gets its own value, from 1001 to 1005, so a file written for the previous event
  // cannot pass for this one.
  int coins = 1000;
  for (Send send : events) {
    XmlLoader::profile()->Coins = ++coins;
    send(*world);
    // The event only requests the save; the file is written in the frames that follow, even after
    // the quit event.
    Frames(2);
    EXPECT_EQ(LocalFile()->Coins, coins);
  }
}

TEST_F(AwsConnectionTest, PostPolicyKeyPrefixesAndExactForm) {
  // The policy expires 24 hours after the current time, so the exact text can be compared only
  // with the clock held still.
  Clock::SetUtcTicks(DateTime(2025, 1, 2, 10, 0, 0).Ticks());
  // Spaces around all three arguments are cut off. The key condition holds just the folder part,
  // "players/", not the full key.
  EXPECT_EQ(aws->GetPostPolicy(" towerhold-saves ", " players/ana@example.org.xml ", " application/xml "),
            R"({"expiration": "2025-01-03T10:00:00Z","conditions": [{"bucket": "towerhold-saves"},)"
            R"(["starts-with", "$key", "players/"],{"acl": "private"},["eq", "$Content-Type", "application/xml"]]})");

  struct Case {
    const char* key;
    // The part of the key up to and including its last slash: "a/b/c.xml" gives "a/b/", and a key
    // without a slash gives an empty prefix.
    const char* prefix;
  } cases[] = {{"players/ana.xml", "players/"}, {"ana.xml", ""}, {"a/b/c.xml", "a/b/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto doc = nlohmann::json::parse(aws->GetPostPolicy("bucket", c.key, "text/xml"));
    // The second condition is the list "starts-with", "$key", prefix, so index 2 picks the prefix.
    EXPECT_EQ(doc["conditions"][1][2], c.prefix);
  }
}

TEST_F(AwsConnectionTest, PostPolicyStaysValidJsonWhateverTheTextsHold) {
  // Quotes and brackets here would close the bucket's text and add an access rule of their own if
  // they were copied in unescaped.
  const std::string bucket = "b\"}],{\"acl\": \"public-read";
  // The quote and backslash stand before the slash and so end up in the prefix; the control
  // characters stand after it and drop out with the file name.
  const std::string key = "dir\\\"/x\ny\x01.xml";
  // A lone 0xff byte is not UTF-8, which the JSON parser rejects, so it cannot go into the policy
  // as it is.
  const std::string type = "text/xml\"; \xff";
  const auto doc = nlohmann::json::parse(aws->GetPostPolicy(bucket, key, type));
  // Still four conditions: what the bucket's text holds has stayed a value and added no rule.
  ASSERT_EQ(doc["conditions"].size(), 4u);
  EXPECT_EQ(doc["conditions"][0]["bucket"], bucket);
  EXPECT_EQ(doc["conditions"][1][2], "dir\\\"/");
  EXPECT_EQ(doc["conditions"][2]["acl"], "private");
}

TEST_F(AwsConnectionTest, PostPolicyArgumentFailuresInOrder) {
  // Rows with several bad arguments fix the order of the checks. The first has an empty bucket and
  // type too, yet reports the leading slash; the third reports the key before the type. Text made
  // only of spaces counts as empty.
  struct Case {
    const char* bucket;
    const char* key;
    const char* type;
    const char* message;
  } cases[] = {
      {"", "/x.xml", "", "uploadFileName cannot start with / "},
      {" ", "x.xml", "t", "bucketName cannot be null or empty. It's required to build post policy"},
      {"b", "  ", "", "uploadFileName cannot be null or empty. It's required to build post policy"},
      {"b", "x.xml", " ", "contentType cannot be null or empty. It's required to build post policy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      aws->GetPostPolicy(c.bucket, c.key, c.type);
      // Reached only when nothing was thrown. Without it, a call that accepts bad arguments would
      // pass silently.
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
