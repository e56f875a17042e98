/*
 * Gathers the cloud settings of a run and converts them for the services that use them. ForRun
 * starts from the defaults and lets the file, the command line and the environment overwrite them
 * in turn, collecting problems instead of stopping at the first. One option table drives the
 * parser, the help text and the list for outside parsers, so these stay in step. ClientSettings
 * and PoolSettings then copy out what each service needs, with the region and call limits in
 * common.
 */
#include "platform/cloud/CloudSettings.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/PrintableText.h"
#include "platform/storage/AtomicFile.h"

namespace {

using json = nlohmann::json;

struct OptionEntry {
  const char* flag;
  const char* help;
  // A pointer to member, so that one loop can write whichever field the matched option names.
  std::string CloudSettings::*text;  // null for the path-style switch
};

// The parser treats an entry with a null field as the path-style switch and sets s3PathStyle, so a
// second switch would need handling of its own.
const OptionEntry kOptions[] = {
    {"--s3-bucket", "bucket of the players' cloud copies", &CloudSettings::S3BucketName},
    {"--s3-region", "region of the object store and the identity pool", &CloudSettings::s3Region},
    {"--s3-endpoint", "object store URL, e.g. http://127.0.0.1:4568", &CloudSettings::s3Endpoint},
    {"--identity-pool-id", "identity pool for anonymous credentials", &CloudSettings::IdentityPoolId},
    {"--identity-endpoint", "identity service URL", &CloudSettings::identityEndpoint},
    {"--cloud-key-prefix", "prefix of every object key", &CloudSettings::keyPrefix},
    {"--s3-path-style", "put the bucket in the path, not the host name", nullptr},
};

std::chrono::milliseconds Millis(double seconds) {
  return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000.0)));
}

// The object store and the identity service are called with the same time limits and retries.
template <class ServiceSettings>
void SetCallLimits(const CloudSettings& from, ServiceSettings& to) {
  to.connectTimeout = Millis(from.connectTimeoutSeconds);
  to.totalTimeout = Millis(from.requestTimeoutSeconds);
  to.retry.maxAttempts = from.maxAttempts;
}

}  // namespace

CloudSettings CloudSettings::ForRun(const std::filesystem::path& dataFolder, std::vector<std::string>& args,
                                    std::vector<std::string>& problems) {
  CloudSettings settings;
  // A braced list is evaluated from left to right, and that order is the precedence: a region in
  // the file is replaced by --s3-region. The environment comes last because its check needs the
  // key id the file may have set.
  for (auto found : {settings.LoadFile(dataFolder), settings.TakeCommandLine(args), settings.TakeEnvironment()})
    problems.insert(problems.end(), found.begin(), found.end());
  return settings;
}

std::vector<std::string> CloudSettings::LoadFile(const std::filesystem::path& dataFolder) {
  std::vector<std::string> problems;
  const std::filesystem::path path = dataFolder / kFileName;
  std::error_code ec;
  // A missing file is normal and reports nothing.
  if (!std::filesystem::exists(path, ec)) return problems;
  const std::string where = path.string() + ": ";
  // A few settings: a larger file is damage, refused before it is parsed.
  bool tooLarge = false;
  const std::optional<std::string> content = AtomicFile::ReadLimited(path, 64u << 10, tooLarge);
  // Parsing without exceptions yields a discarded value on bad JSON, and absent content becomes a
  // null value; the test below turns both away.
  const json file = content ? json::parse(*content, nullptr, false) : json();
  if (file.is_discarded() || !file.is_object()) {
    problems.push_back(where + "not a JSON object; the cloud settings keep their defaults");
    return problems;
  }
  auto text = [&](const char* field, std::string& into) {
    if (!file.contains(field)) return;
    if (file[field].is_string())
      into = file[field].get<std::string>();
    else
      problems.push_back(where + "field \"" + field + "\" must be a text");
  };
  // An absent field or one out of range leaves the target as it was: maxAttempts 0 is reported and
  // the count stays 3.
  auto number = [&](const char* field, double& into, double low, double high) {
    if (!file.contains(field)) return;
    const json& v = file[field];
    if (v.is_number() && v.get<double>() >= low && v.get<double>() <= high)
      into = v.get<double>();
    else
      problems.push_back(where + "field \"" + field + "\" must be a number from " + std::to_string(int(low)) +
                         " to " + std::to_string(int(high)));
  };
  // Reports misspelt fields, which would otherwise be ignored silently. A field added to the reads
  // below must also be listed in known. The message about the secret key leaves its value out.
  for (const auto& [key, value] : file.items()) {
    static const char* known[] = {"IdentityPoolId", "s3Region", "S3BucketName", "keyPrefix",
                                  "s3Endpoint", "s3PathStyle", "identityEndpoint", "accessKeyId",
                                  "connectTimeoutSeconds", "requestTimeoutSeconds", "maxAttempts"};
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (key == "secretAccessKey")
      problems.push_back(where + "field \"secretAccessKey\" is ignored: a secret key is not kept in a file; "
                                 "set TOWERHOLD_S3_SECRET_ACCESS_KEY instead");
    else if (!found)
      problems.push_back(where + "unknown field " + PrintableText::Quoted(key, 80));
  }
  text("IdentityPoolId", IdentityPoolId);
  text("s3Region", s3Region);
  text("S3BucketName", S3BucketName);
  text("keyPrefix", keyPrefix);
  text("s3Endpoint", s3Endpoint);
  text("identityEndpoint", identityEndpoint);
  text("accessKeyId", accessKeyId);
  if (file.contains("s3PathStyle")) {
    if (file["s3PathStyle"].is_boolean())
      s3PathStyle = file["s3PathStyle"].get<bool>();
    else
      problems.push_back(where + "field \"s3PathStyle\" must be true or false");
  }
  number("connectTimeoutSeconds", connectTimeoutSeconds, 1, 120);
  number("requestTimeoutSeconds", requestTimeoutSeconds, 1, 600);
  // number works on doubles, so the count passes through one; a fraction is cut off, 3.7 becoming
  // 3.
  double attempts = maxAttempts;
  number("maxAttempts", attempts, 1, 10);
  maxAttempts = static_cast<int>(attempts);
  return problems;
}

std::vector<std::string> CloudSettings::TakeCommandLine(std::vector<std::string>& args) {
  std::vector<std::string> problems;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionEntry* option = nullptr;
    std::string value;
    bool inlineValue = false;
    // A flag matches whole or followed by "=", so --s3-regional is not taken for --s3-region and
    // stays in args. An empty inline value is accepted: --s3-endpoint= clears an endpoint set in
    // the file.
    for (const OptionEntry& o : kOptions) {
      const std::string flag = o.flag;
      if (arg == flag) {
        option = &o;
      } else if (arg.rfind(flag + "=", 0) == 0) {
        option = &o;
        value = arg.substr(flag.size() + 1);
        inlineValue = true;
      }
    }
    if (!option) {
      rest.push_back(arg);
      continue;
    }
    // The switch does not consume the next argument. On its own it means true, and =false can undo
    // a true from the file.
    if (!option->text) {
      if (inlineValue && value != "true" && value != "false")
        problems.push_back(std::string(option->flag) + ": expected true or false, got " + PrintableText::Quoted(value, 80));
      else
        s3PathStyle = !inlineValue || value == "true";
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        problems.push_back(std::string(option->flag) + ": a value must follow");
        continue;
      }
      // Advancing i consumes the value too, so it does not end up in rest.
      value = args[++i];
    }
    this->*(option->text) = value;
  }
  // Replaced only after the loop, because arg refers into args.
  args = std::move(rest);
  return problems;
}

std::vector<std::string> CloudSettings::TakeEnvironment() {
  std::vector<std::string> problems;
  const char* id = std::getenv("TOWERHOLD_S3_ACCESS_KEY_ID");
  const char* secret = std::getenv("TOWERHOLD_S3_SECRET_ACCESS_KEY");
  // An empty variable counts as unset and does not wipe a key id from the file.
  if (id && *id) accessKeyId = id;
  if (secret && *secret) secretAccessKey = secret;
  // Run after LoadFile, this accepts a key id from the file paired with a secret from the
  // environment; either one alone is reported.
  if (UsesStaticKeys() && (accessKeyId.empty() || secretAccessKey.empty()))
    problems.push_back("static cloud keys need both TOWERHOLD_S3_ACCESS_KEY_ID (or \"accessKeyId\" in " +
                       std::string(kFileName) + ") and TOWERHOLD_S3_SECRET_ACCESS_KEY");
  return problems;
}

std::string CloudSettings::CommandLineHelp() {
  std::string help;
  for (const OptionEntry& o : kOptions) {
    std::string flag = std::string("  ") + o.flag + (o.text ? " VALUE" : "");
    // Pads to column 28 but keeps at least one space: "  --identity-endpoint VALUE" is 27
    // characters long and just fits.
    flag.resize(std::max<std::size_t>(flag.size() + 1, 28), ' ');
    help += flag + o.help + "\n";
  }
  return help;
}

std::vector<CloudSettings::Option> CloudSettings::CommandLineOptions() {
  std::vector<Option> options;
  for (const auto& o : kOptions) options.push_back({o.flag, o.text ? "VALUE" : "", o.help});
  return options;
}

// The bucket and key prefix are not copied here, so whoever names the objects must take them from
// CloudSettings.
S3ClientSettings CloudSettings::ClientSettings() const {
  S3ClientSettings s;
  s.endpoint = s3Endpoint;
  s.region = s3Region;
  s.pathStyle = s3PathStyle;
  SetCallLimits(*this, s);
  return s;
}

// The pool shares s3Region with the object store but has an endpoint of its own.
IdentityPoolSettings CloudSettings::PoolSettings() const {
  IdentityPoolSettings s;
  s.identityPoolId = IdentityPoolId;
  s.region = s3Region;
  s.endpoint = identityEndpoint;
  SetCallLimits(*this, s);
  return s;
}
