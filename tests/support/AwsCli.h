#pragma once
#include <filesystem>
#include <string>

#include "support/LoggedCommand.h"

// The object store's own command-line client (Debian's awscli, installed by scripts/install-deps),
// run against a local S3 server with its default keys and nothing of the user's own set-up: a second,
// independent client for the tests to check the game's objects with.
struct AwsCli {
  static constexpr const char* kExecutable = "/usr/bin/aws";
  // Runs "aws --endpoint-url <endpoint> <arguments>"; its output goes to `folder`/aws.log, which also
  // stands in for the home folder.
  static LoggedCommand Run(const std::string& endpoint, const std::string& arguments, const std::filesystem::path& folder);
};
