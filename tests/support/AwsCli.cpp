/*
 * Runs the aws client through the shell under "env -i", so the caller's environment and profiles
 * can't change its keys, region or home.
 */
#include "support/AwsCli.h"

#include "support/S3rverProcess.h"

LoggedCommand AwsCli::Run(const std::string& endpoint, const std::string& arguments, const std::filesystem::path& folder) {
  // The arguments go in unquoted for the shell to split, so a caller quotes any that contain
  // spaces.
  const std::string command = "env -i PATH=/usr/bin:/bin HOME='" + folder.string() + "' AWS_ACCESS_KEY_ID=" +
                              S3rverProcess::kAccessKeyId + " AWS_SECRET_ACCESS_KEY=" + S3rverProcess::kSecretAccessKey +
                              " AWS_DEFAULT_REGION=eu-central-1 AWS_EC2_METADATA_DISABLED=true AWS_CONFIG_FILE=/dev/null "
                              "AWS_SHARED_CREDENTIALS_FILE=/dev/null " + std::string(kExecutable) + " --endpoint-url " +
                              endpoint + " " + arguments;
  return LoggedCommand::Run(command, folder / "aws.log");
}
