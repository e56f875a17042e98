#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cloud/IdentityPoolCredentials.h"
#include "platform/cloud/S3Client.h"

// Where the player's cloud copy lives. Read from "cloud.json" in the data folder, then from the command
// line (which wins), then the static keys from the environment. Nothing here is built into the game:
// without a bucket the cloud copy is simply not used.
//
// cloud.json: {"IdentityPoolId": "eu-central-1:…", "s3Region": "eu-central-1", "S3BucketName": "…",
//   "keyPrefix": "", "s3Endpoint": "http://127.0.0.1:4568", "s3PathStyle": true, "identityEndpoint": "",
//   "accessKeyId": "…", "connectTimeoutSeconds": 5, "requestTimeoutSeconds": 15, "maxAttempts": 3}
// The secret key is never read from a file or the command line (both are easy to leak): set
// TOWERHOLD_S3_ACCESS_KEY_ID and TOWERHOLD_S3_SECRET_ACCESS_KEY to use static keys instead of the pool.
class CloudSettings {
 public:
  static constexpr const char* kFileName = "cloud.json";

  std::string IdentityPoolId;
  std::string s3Region = "eu-central-1";
  std::string S3BucketName;
  std::string keyPrefix;         // put before every object key ("players/"); empty by default
  std::string s3Endpoint;        // empty: the public service of s3Region
  bool s3PathStyle = false;
  std::string identityEndpoint;  // empty: the public service of s3Region
  std::string accessKeyId;       // static keys, for a local server; never logged
  std::string secretAccessKey;
  double connectTimeoutSeconds = 5;
  double requestTimeoutSeconds = 15;
  int maxAttempts = 3;

  // The settings of this run, for the app's start-up: cloud.json in the data folder, then the options it
  // knows taken out of `args`, then the static keys from the environment. `problems` gets one line per
  // thing that was wrong (the app shows or logs them; none holds a secret).
  static CloudSettings ForRun(const std::filesystem::path& dataFolder, std::vector<std::string>& args,
                              std::vector<std::string>& problems);

  // Each returns the problems it found, one line each naming the file or option, the field and the
  // reason; a field with a problem keeps its previous value.
  std::vector<std::string> LoadFile(const std::filesystem::path& dataFolder);
  // Removes the options it knows from `args` ("--s3-bucket NAME" or "--s3-bucket=NAME") and leaves the rest.
  std::vector<std::string> TakeCommandLine(std::vector<std::string>& args);
  std::vector<std::string> TakeEnvironment();
  static std::string CommandLineHelp();

  // The options TakeCommandLine knows, for an app parser that declares every option itself: it can
  // collect the cloud options as "--name=VALUE" (or "--name" for a flag) and hand them to ForRun once
  // the data folder is known, so that the command line still wins over the file.
  struct Option {
    std::string name;     // "--s3-bucket"
    std::string metavar;  // "VALUE"; empty for a flag
    std::string help;
  };
  static std::vector<Option> CommandLineOptions();

  bool UsesStaticKeys() const { return !accessKeyId.empty() || !secretAccessKey.empty(); }
  S3ClientSettings ClientSettings() const;
  IdentityPoolSettings PoolSettings() const;
};
