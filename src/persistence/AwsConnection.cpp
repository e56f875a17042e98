#include "persistence/AwsConnection.h"

#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/cloud/CloudServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

namespace {

constexpr std::size_t kMaxEmailBytes = 250;  // leaves room for ".xml" within a file name's 255 bytes
constexpr const char* kEmptyFileName = "empty.xml";

// An e-mail as a log line may show it: control characters made visible.
std::string Shown(std::string_view text) {
  std::string out = "\"";
  for (unsigned char ch : text) out += (ch < 0x20 || ch == 0x7f) ? std::string("?") : std::string(1, char(ch));
  return out + "\"";
}

}  // namespace

const bool AwsConnection::kReset = StaticReset::Add([] {
  Instance = nullptr;
  email.clear();
  FileName.clear();
  gettingCloudSave = false;
  connected_ = false;
});

std::string AwsConnection::CheckEmail(std::string_view playerEmail) {
  if (playerEmail.empty()) return "it is empty";
  if (playerEmail.size() > kMaxEmailBytes) return "it is longer than " + std::to_string(kMaxEmailBytes) + " bytes";
  if (playerEmail == "." || playerEmail == "..") return "it is a \".\" or \"..\" path segment";
  for (unsigned char ch : playerEmail) {
    if (ch == '/' || ch == '\\') return "it contains \"/\" or \"\\\", which would change the object's path";
    if (ch < 0x20 || ch == 0x7f) return "it contains a control character";
  }
  return {};
}

std::string AwsConnection::CheckKeyPrefix(std::string_view prefix) {
  if (prefix.empty()) return {};
  if (prefix.front() == '/') return "it starts with \"/\"";
  for (unsigned char ch : prefix)
    if (ch < 0x20 || ch == 0x7f || ch == '\\') return "it contains a control character or \"\\\"";
  std::size_t start = 0;
  while (start < prefix.size()) {
    const std::size_t slash = prefix.find('/', start);
    const std::string_view segment = prefix.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (slash != std::string_view::npos && (segment.empty() || segment == "." || segment == ".."))
      return "it has an empty, \".\" or \"..\" segment";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return {};
}

void AwsConnection::Configure(const CloudSettings& settings) {
  transport_ = settings;
  IdentityPoolId = settings.IdentityPoolId;
  s3Region = settings.s3Region;
  S3BucketName = settings.S3BucketName;
  keyPrefix = settings.keyPrefix;
  client_.reset();
  credentials_.reset();
}

void AwsConnection::Awake() {
  if (!ClaimInstance(Instance, *this)) return;
  XmlLoader::cloud = this;
  SetPlayer(email.empty() ? XmlLoader::EMPTY : email);
  // The settings of the data folder and the environment; the app's command line may Configure() over them.
  CloudSettings settings;
  for (const auto& problems : {settings.LoadFile(DataFolder::Path()), settings.TakeEnvironment()})
    for (const std::string& problem : problems) Log::Error("Cloud settings: " + problem);
  Configure(settings);
}

void AwsConnection::Start() {
  if (Instance != this) return;
  SetPlayer(XmlLoader::EMPTY);
  StartRoutine(StartupRoutine());
}

void AwsConnection::OnDestroy() {
  ReleaseInstance(Instance, *this);
  if (XmlLoader::cloud == this) XmlLoader::cloud = nullptr;
}

Routine AwsConnection::StartupRoutine() {
  co_await NextFrame();
  if (!XmlLoader::Instance) {
    Log::Error("No profile loader in the scene: the profile cannot be loaded");
    co_return;
  }
  XmlLoader::Instance->LoadLocal();
  XmlLoader::Instance->ChooseSave();
}

void AwsConnection::RequestSave() {
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
}

void AwsConnection::OnApplicationPause(bool /*paused*/) { RequestSave(); }
void AwsConnection::OnApplicationFocus(bool /*focused*/) { RequestSave(); }
void AwsConnection::OnApplicationQuit() { RequestSave(); }

void AwsConnection::SetPlayer(const std::string& playerEmail) {
  email = playerEmail;
  FileName = email + ".xml";
  keyProblem_ = CheckEmail(email);
  if (!keyProblem_.empty())
    Log::Error("The cloud copy is off for the e-mail " + Shown(email) + ": " + keyProblem_);
}

ObjectStore* AwsConnection::ClientFor(const char* operation, Needs needs) {
  std::string problem;
  if (needs == Needs::Object && !keyProblem_.empty())
    problem = "the e-mail " + Shown(email) + " cannot name a cloud object: " + keyProblem_;
  else if (needs == Needs::Object && !CheckKeyPrefix(keyPrefix).empty())
    problem = "the key prefix " + Shown(keyPrefix) + " is not usable: " + CheckKeyPrefix(keyPrefix);
  else if (needs != Needs::Store && S3BucketName.empty())
    problem = "no bucket is set (S3BucketName in the cloud settings)";
  if (!problem.empty()) {
    text += "\nGot Exception \n" + problem;
    Log::Error(std::string("Cloud ") + operation + " not sent: " + problem);
    return nullptr;
  }
  if (!client_) {
    CloudSettings settings = transport_;
    settings.IdentityPoolId = IdentityPoolId;
    settings.s3Region = s3Region;
    settings.S3BucketName = S3BucketName;
    credentials_ = CloudServices::CreateCredentials(settings);
    client_ = CloudServices::CreateStore(settings, credentials_, world().mainThread());
  }
  return client_.get();
}

void AwsConnection::GetObject() {
  gettingCloudSave = true;
  FileName = email + ".xml";
  Log::Error("Email: " + email);
  text = "fetching " + FileName + " from bucket " + S3BucketName;
  if (ObjectStore* client = ClientFor("fetch", Needs::Object)) {
    const std::string requested = FileName;
    client->GetObject(S3BucketName, ObjectKey(), [this, requested](GetObjectResult result) {
      if (!result.error.ok()) {
        // No response: no cloud copy. The sign-in check then keeps the local state.
        text += "\nGot Exception \n" + result.error.Text();
        Log::Error("Cloud fetch failed: " + result.error.Text());
        return;
      }
      if (requested != FileName) {
        text += "\nignored the answer for " + requested + ": the player changed meanwhile";
        return;
      }
      Log::Error("Aws connnected");
      connected_ = true;
      Log::Info(FileName);
      if (FileName != kEmptyFileName) {
        if (!XmlLoader::Instance || !XmlLoader::Instance->LoadServer(result.content)) {
          text += "\nGot Exception \nthe cloud copy " + FileName + " is not a readable profile";
          return;
        }
      } else {
        XmlLoader::cloudProfile = nullptr;
      }
      text += "\n" + result.content;
      gettingCloudSave = false;
    });
  }
  XmlLoader::cloudProfile = nullptr;
  gettingCloudSave = false;
}

void AwsConnection::FailUpload(const std::string& reason) {
  text += "\nGot Exception \n" + reason;
  Log::Error("Server save failed: " + reason);
  XmlSaver::isSaving = false;  // as the completion would: a save waiting on the flag must not wait forever
}

void AwsConnection::PostObject() {
  text = "Retrieving the file";
  const std::shared_ptr<Profile> profile = XmlLoader::profile();
  // Only the chosen profile is uploaded: while the save dialogue is open there is none, and an old
  // file or a placeholder would overwrite the player's cloud copy.
  if (!profile) return FailUpload("no profile is chosen; nothing was uploaded");
  ObjectStore* client = ClientFor("upload", Needs::Object);
  if (!client) {
    XmlSaver::isSaving = false;
    return;
  }
  const std::optional<std::filesystem::path> path = DataFolder::File(FileName);
  std::string error;
  if (!path || !XmlSaver::SerializeObject(*path, *profile, error))
    return FailUpload(error.empty() ? "cannot write " + FileName : error);
  text += "\nCreating request object";
  const std::optional<std::string> content = DataFolder::Read(FileName);
  if (!content) return FailUpload("cannot read " + FileName);
  client->PutObject(S3BucketName, ObjectKey(), *content, "application/xml", [this](PutObjectResult result) {
    if (result.error.ok()) {
      Log::Error("Server save completed");
      text += "\nServer save completed";
    } else {
      Log::Error("Server save failed: " + result.error.Text());
      text += "\nServer save failed: " + result.error.Text();
    }
    XmlSaver::isSaving = false;
  });
}

void AwsConnection::GetBucketList() {
  text = "Fetching all the Buckets";
  ObjectStore* client = ClientFor("bucket list", Needs::Store);
  if (!client) return;
  client->ListBuckets([this](ListBucketsResult result) {
    text += "\n";
    if (!result.error.ok()) {
      text += "Got Exception \n" + result.error.Text();
      return;
    }
    text += "Got Response \nPrinting now \n";
    for (const BucketInfo& b : result.buckets)
      text += "bucket = " + b.name + ", created date = " + b.creationDate + " \n";
  });
}

void AwsConnection::GetObjects() {
  text = "Fetching all the Objects from " + S3BucketName;
  ObjectStore* client = ClientFor("object list", Needs::Bucket);
  if (!client) return;
  client->ListObjects(S3BucketName, [this](ListObjectsResult result) {
    text += "\n";
    if (!result.error.ok()) {
      text += "Got Exception \n" + result.error.Text();
      return;
    }
    text += "Got Response \nPrinting now \n";
    for (const std::string& key : result.keys) text += key + "\n";
  });
}

void AwsConnection::DeleteObject() {
  text = "deleting " + FileName + " from bucket " + S3BucketName;
  ObjectStore* client = ClientFor("delete", Needs::Object);
  if (!client) return;
  client->DeleteObjects(S3BucketName, {ObjectKey()}, [this](DeleteObjectsResult result) {
    text += "\n";
    if (!result.error.ok()) {
      text += "Got Exception \n" + result.error.Text();
      return;
    }
    text += "Got Response \n \ndeleted objects \n";
    for (const std::string& key : result.deleted) text += key + "\n";
    for (const std::string& refused : result.failed) text += "not deleted: " + refused + "\n";
  });
}
