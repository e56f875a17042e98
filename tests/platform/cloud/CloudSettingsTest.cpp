/*
 * Checks how CloudSettings gathers its values from a JSON file, the command line and the
 * environment, and how it hands them on as S3 and identity pool settings. Each source reports its
 * problems as a list of texts, and an empty list means that all went well. The file tests write
 * into a temporary folder made for each test, and the command line tests also check which
 * arguments are left over for others. The environment test changes variables of the whole process
 * and so has to clear them again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/cloud/CloudSettings.h"

namespace {

class CloudSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the path, so tests of this fixture do not read each other's
    // files.
    folder = std::filesystem::temp_directory_path() /
             ("towerhold-cloud-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is loaded. Writing again replaces the old text.
  void Write(const std::string& text) { std::ofstream(folder / CloudSettings::kFileName) << text; }

  std::filesystem::path folder;
};

TEST_F(CloudSettingsTest, DefaultsWithoutAFile) {
  CloudSettings s;
  // A missing file is no problem to report; the defaults simply stay.
  EXPECT_TRUE(s.LoadFile(folder).empty());
  EXPECT_EQ(s.s3Region, "eu-central-1");
  EXPECT_EQ(s.keyPrefix, "");
  EXPECT_EQ(s.S3BucketName, "");
  EXPECT_FALSE(s.UsesStaticKeys());
  // One region setting feeds both the S3 client and the identity pool.
  EXPECT_EQ(s.ClientSettings().region, "eu-central-1");
  EXPECT_EQ(s.PoolSettings().region, "eu-central-1");
}

TEST_F(CloudSettingsTest, FileSetsEveryField) {
  Write(R"({"IdentityPoolId": "eu-west-1:abc", "s3Region": "eu-west-1", "S3BucketName": "saves",
            "keyPrefix": "players/", "s3Endpoint": "http://127.0.0.1:9000", "s3PathStyle": true,
            "identityEndpoint": "http://127.0.0.1:9001", "accessKeyId": "AK", "connectTimeoutSeconds": 2,
            "requestTimeoutSeconds": 7.5, "maxAttempts": 4})");
  CloudSettings s;
  // The file names an access key id without its secret, and loading alone does not report that.
  EXPECT_TRUE(s.LoadFile(folder).empty());
  EXPECT_EQ(s.S3BucketName, "saves");
  EXPECT_EQ(s.keyPrefix, "players/");
  const S3ClientSettings client = s.ClientSettings();
  EXPECT_EQ(client.endpoint, "http://127.0.0.1:9000");
  EXPECT_TRUE(client.pathStyle);
  EXPECT_EQ(client.region, "eu-west-1");
  EXPECT_EQ(client.connectTimeout, std::chrono::milliseconds(2000));
  // Timeouts are given in seconds and may have a fraction: 7.5 becomes 7500 milliseconds.
  EXPECT_EQ(client.totalTimeout, std::chrono::milliseconds(7500));
  EXPECT_EQ(client.retry.maxAttempts, 4);
  EXPECT_EQ(s.PoolSettings().identityPoolId, "eu-west-1:abc");
  EXPECT_EQ(s.PoolSettings().endpoint, "http://127.0.0.1:9001");
}

TEST_F(CloudSettingsTest, BadFilesNameTheFileFieldAndReason) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"S3BucketName": 5})", "field \"S3BucketName\" must be a text"},
      {R"({"s3PathStyle": "yes"})", "field \"s3PathStyle\" must be true or false"},
      {R"({"maxAttempts": 0})", "field \"maxAttempts\" must be a number from 1 to 10"},
      {R"({"requestTimeoutSeconds": "soon"})", "field \"requestTimeoutSeconds\" must be a number"},
      {R"({"bucket": "x"})", "unknown field \"bucket\""},
      {R"({"secretAccessKey": "s3cr3t"})", "set TOWERHOLD_S3_SECRET_ACCESS_KEY instead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write(c.text);
    CloudSettings s;
    const auto problems = s.LoadFile(folder);
    // One mistake gives exactly one problem, so the checks below can look at the first entry
    // alone.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(CloudSettings::kFileName), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    // The message may name the field, but must not repeat the secret value found in it.
    EXPECT_EQ(problems[0].find("s3cr3t"), std::string::npos);
    // 3 is the default, so a rejected value such as 0 leaves the field as it was.
    EXPECT_EQ(s.maxAttempts, 3);
    EXPECT_TRUE(s.secretAccessKey.empty());
  }
}

TEST_F(CloudSettingsTest, ForARunTheCommandLineWinsOverTheFile) {
  // The bad maxAttempts is reported, yet the region beside it still counts: one wrong field does
  // not discard the file.
  Write(R"({"S3BucketName": "from-file", "s3Region": "eu-west-1", "maxAttempts": "three"})");
  std::vector<std::string> args = {"--s3-bucket=from-args", "--windowed"};
  std::vector<std::string> problems;
  const CloudSettings s = CloudSettings::ForRun(folder, args, problems);
  EXPECT_EQ(s.S3BucketName, "from-args");
  EXPECT_EQ(s.s3Region, "eu-west-1");
  // Options that were understood are removed from the arguments; the others stay for whoever reads
  // them next.
  EXPECT_EQ(args, std::vector<std::string>{"--windowed"});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("\"maxAttempts\""), std::string::npos);
}

TEST(CloudSettingsCommandLine, TakesItsOptionsAndLeavesTheRest) {
  CloudSettings s;
  // Values come both as "--name value" and "--name=value", and the path style switch stands alone.
  std::vector<std::string> args = {"--level", "3", "--s3-bucket", "saves", "--s3-region=eu-west-2",
                                   "--s3-path-style", "--cloud-key-prefix=p/", "--identity-pool-id", "eu-west-2:x"};
  EXPECT_TRUE(s.TakeCommandLine(args).empty());
  EXPECT_EQ(args, (std::vector<std::string>{"--level", "3"}));
  EXPECT_EQ(s.S3BucketName, "saves");
  EXPECT_EQ(s.s3Region, "eu-west-2");
  EXPECT_TRUE(s.s3PathStyle);
  EXPECT_EQ(s.keyPrefix, "p/");
  EXPECT_EQ(s.IdentityPoolId, "eu-west-2:x");

  std::vector<std::string> bad = {"--s3-path-style=maybe", "--s3-endpoint"};
  const auto problems = s.TakeCommandLine(bad);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "--s3-path-style: expected true or false, got \"maybe\"");
  EXPECT_EQ(problems[1], "--s3-endpoint: a value must follow");
  // Options with a bad or absent value are taken out as well, so a later reader does not report
  // them again.
  EXPECT_TRUE(bad.empty());
  EXPECT_NE(CloudSettings::CommandLineHelp().find("--s3-bucket VALUE"), std::string::npos);

  // Every declared option is one TakeCommandLine takes.
  for (const auto& option : CloudSettings::CommandLineOptions()) {
    SCOPED_TRACE(option.name);
    // An option without a metavar is a switch and is passed bare; the others get the dummy value
    // "v".
    std::vector<std::string> one = {option.name + (option.metavar.empty() ? "" : "=v")};
    EXPECT_TRUE(s.TakeCommandLine(one).empty());
    EXPECT_TRUE(one.empty());
  }
}

TEST(CloudSettingsEnvironment, StaticKeysNeedBothHalves) {
  setenv("TOWERHOLD_S3_ACCESS_KEY_ID", "AK", 1);
  unsetenv("TOWERHOLD_S3_SECRET_ACCESS_KEY");
  CloudSettings half;
  // An id without its secret is reported as one problem.
  EXPECT_EQ(half.TakeEnvironment().size(), 1u);

  setenv("TOWERHOLD_S3_SECRET_ACCESS_KEY", "SK", 1);
  CloudSettings both;
  EXPECT_TRUE(both.TakeEnvironment().empty());
  EXPECT_TRUE(both.UsesStaticKeys());
  EXPECT_EQ(both.secretAccessKey, "SK");
  // The variables outlive the test, so they are removed before another test in this process can
  // read them.
  unsetenv("TOWERHOLD_S3_ACCESS_KEY_ID");
  unsetenv("TOWERHOLD_S3_SECRET_ACCESS_KEY");
}

}  // namespace
