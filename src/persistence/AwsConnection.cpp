/*
 * Moves the player's profile between the device and one object in the bucket, whose key comes from
 * the e-mail. SetPlayer fixes the file name and records whether the e-mail can serve as a key;
 * ClientFor checks that before a call goes out and builds the client on demand. Answers come back
 * through callbacks, and the fetch callback compares what it captured with the present state
 * before using the content. Uploads turn on three flags (wanted, in flight, retry waiting) that
 * QueueUpload, PostObject, UploadAnswered and RetryUploadLater hand on to one another.
 */
#include "persistence/AwsConnection.h"

#include <algorithm>

#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/cloud/CloudServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/core/PrintableText.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

namespace {

constexpr const char* kEmptyFileName = "empty.xml";
constexpr float kFirstRetrySeconds = 2.0f;
constexpr float kLongestRetrySeconds = 60.0f;

std::string Shown(std::string_view text) { return PrintableText::Quoted(text, 80); }

}  // namespace

// The initialiser registers the reset of the static members. Those of the instance, such as the
// upload flags and the fetch number, are not covered and start afresh with a new component.
const bool AwsConnection::kReset = StaticReset::Add([] {
  Instance = nullptr;
  email.clear();
  FileName.clear();
  gettingCloudSave = false;
  connected_ = false;
});

// Looks at the first "@" only: "a@b" passes, while "@b" (position 0) and "a@" (position 1 of size
// 2) do not. The length is counted in bytes, not characters, and an empty result means the address
// is usable.
std::string AwsConnection::CheckEmail(std::string_view playerEmail) {
  const auto at = playerEmail.find('@');
  if (playerEmail.empty() || at == std::string_view::npos || at == 0 || at + 1 == playerEmail.size())
    return "it is not an e-mail address";
  if (playerEmail.size() > Profile::kMaxEmailBytes)
    return "it is longer than " + std::to_string(Profile::kMaxEmailBytes) + " bytes";
  if (!PrintableText::IsValidUtf8(playerEmail)) return "it is not valid UTF-8 text";
  for (unsigned char ch : playerEmail) {
    // The e-mail becomes part of the object key, where a slash would start a new path segment.
    if (ch == '/' || ch == '\\') return "it contains \"/\" or \"\\\", which would change the object's path";
    if (ch < 0x20 || ch == 0x7f) return "it contains a control character";
  }
  return {};
}

// Walks the prefix from slash to slash: "players/" yields the segment "players" and ends, while
// "a//b" fails on the empty segment between the slashes.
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
    // Text after the last slash is no segment of its own: ObjectKey joins the file name straight
    // to it, so "players/eu" gives keys that begin "players/eu" followed by the e-mail. It is
    // therefore exempt from the segment rule.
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
  // Dropping the client makes ClientFor build the next one from these settings. Pointers it
  // returned earlier are invalid from here on.
  client_.reset();
  credentials_.reset();
}

void AwsConnection::Awake() {
  // A duplicate stops here, before it can replace the loader's cloud pointer or the shared e-mail.
  if (!ClaimInstance(Instance, *this)) return;
  XmlLoader::cloud = this;
  SetPlayer(email.empty() ? XmlLoader::EMPTY : email);
  // The settings of the data folder and the environment; the app's command line may Configure() over them.
  CloudSettings settings;
  // The braced list is evaluated from left to right, so the environment is taken after the file
  // has been loaded.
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
  // Cleared only when it points here, so destroying a duplicate leaves the live connection
  // attached to the loader.
  if (XmlLoader::cloud == this) XmlLoader::cloud = nullptr;
}

// Lets one frame pass before looking for the loader. The local profile is loaded before the save
// choice starts; without a loader neither step happens.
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

// Going to the background or closing may be the last moment the game gets: the save is written at once
// and its upload sent, rather than on a later frame.
void AwsConnection::OnApplicationPause(bool paused) {
  RequestSave();
  if (paused) FlushSaveAndUpload();
}
void AwsConnection::OnApplicationFocus(bool focused) {
  RequestSave();
  if (!focused) FlushSaveAndUpload();
}
void AwsConnection::OnApplicationQuit() {
  RequestSave();
  FlushSaveAndUpload();
}

// The pending save is written first, so an upload it asks for is already marked as wanted when
// FlushUpload looks at the flag.
void AwsConnection::FlushSaveAndUpload() {
  if (XmlSaver::Instance) XmlSaver::Instance->FlushPendingSave();
  FlushUpload();
}

// Keeps the e-mail, the file name and the key problem in step; setting the e-mail alone would
// leave the other two describing the previous player. The placeholder skips CheckEmail, which
// would reject it for having no "@".
void AwsConnection::SetPlayer(const std::string& playerEmail) {
  email = playerEmail;
  FileName = email + ".xml";
  // "empty" names the copy of a profile never signed in: fetched, never taken, never uploaded.
  keyProblem_ = email == XmlLoader::EMPTY ? std::string() : CheckEmail(email);
  if (!keyProblem_.empty())
    Log::Error("The cloud copy is off for the e-mail " + Shown(email) + ": " + keyProblem_);
}

// Tests only what the call needs: a bucket list goes out with no bucket set, an object list needs
// the bucket, and object calls also need a usable e-mail and prefix. The returned pointer is
// borrowed from client_, and callers must handle null.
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
    // The public fields win over the copies in transport_, so a change made to them after
    // Configure still counts if no client exists yet. Once one exists, a new region or identity
    // pool needs another Configure.
    CloudSettings settings = transport_;
    settings.IdentityPoolId = IdentityPoolId;
    settings.s3Region = s3Region;
    settings.S3BucketName = S3BucketName;
    credentials_ = CloudServices::CreateCredentials(settings);
    client_ = CloudServices::CreateStore(settings, credentials_, world().mainThread());
  }
  return client_.get();
}

// Raising the number is enough to outdate the fetch under way: if it was sent as number 1, the
// counter now reads 2 and its answer no longer matches.
void AwsConnection::AbandonFetch() { ++fetchNumber_; }

void AwsConnection::GetObject() {
  gettingCloudSave = true;
  const int fetch = ++fetchNumber_;
  FileName = email + ".xml";
  Log::Error("Email: " + email);
  text = "fetching " + FileName + " from bucket " + S3BucketName;
  if (ObjectStore* client = ClientFor("fetch", Needs::Object)) {
    // Copied because FileName is static and SetPlayer may change it before the answer arrives.
    const std::string requested = FileName;
    client->GetObject(S3BucketName, ObjectKey(), [this, requested, fetch](GetObjectResult result) {
      if (!result.error.ok()) {
        // No response: no cloud copy. The sign-in check then keeps the local state.
        text += "\nGot Exception \n" + result.error.Text();
        Log::Error("Cloud fetch failed: " + result.error.Text());
        return;
      }
      if (fetch != fetchNumber_) {
        // The sign-in check gave up on it and went on with the local copy: a copy arriving now would
        // replace the chosen one behind the player's back.
        text += "\nignored an answer that came after the sign-in stopped waiting";
        Log::Warning("Cloud fetch answered after the sign-in stopped waiting; the answer is dropped");
        return;
      }
      if (requested != FileName) {
        text += "\nignored the answer for " + requested + ": the player changed meanwhile";
        return;
      }
      Log::Error("Aws connnected");
      connected_ = true;
      Log::Info(FileName);
      // For the placeholder player the content is not parsed and the cloud profile is cleared; for
      // a real player LoadServer must accept the content first.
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

bool AwsConnection::SignedIn() const {
  return email != XmlLoader::EMPTY && keyProblem_.empty() && !S3BucketName.empty();
}

// While an upload is in flight only the flag is raised, and UploadAnswered acts on it. Without a
// signed-in player the request is dropped, not kept for later.
void AwsConnection::QueueUpload() {
  if (!SignedIn()) return;
  uploadWanted_ = true;
  // A new save does not wait out a retry pause: the network may be back, and the profile is newer.
  if (!uploadInFlight_) PostObject();
}

void AwsConnection::FlushUpload() {
  if (uploadWanted_ && !uploadInFlight_) PostObject();
}

void AwsConnection::FailUpload(const std::string& reason) {
  text += "\nGot Exception \n" + reason;
  Log::Error("Server save failed: " + reason);
}

void AwsConnection::PostObject() {
  if (uploadInFlight_) {
    uploadWanted_ = true;  // the answer sends one more upload, of the newest profile
    return;
  }
  // Lowered before the profile is taken, so a save made from now on raises it again and gets its
  // own upload. If a step below fails before sending, the flag stays down and the next QueueUpload
  // has to raise it.
  uploadWanted_ = false;
  text = "Retrieving the file";
  const std::shared_ptr<Profile> profile = XmlLoader::profile();
  // Only the chosen profile is uploaded: while the save dialogue is open there is none, and an old
  // file or a placeholder would overwrite the player's cloud copy.
  if (!profile) return FailUpload("no profile is chosen; nothing was uploaded");
  ObjectStore* client = ClientFor("upload", Needs::Object);
  if (!client) return;
  // The profile is serialised to the local file and read back, so the bytes sent are those that
  // were written to disk.
  const std::optional<std::filesystem::path> path = DataFolder::File(kUploadFileName);
  std::string error;
  if (!path || !XmlSaver::SerializeObject(*path, *profile, error))
    return FailUpload(error.empty() ? std::string("cannot write ") + kUploadFileName : error);
  text += "\nCreating request object";
  const std::optional<std::string> content = DataFolder::Read(kUploadFileName);
  if (!content) return FailUpload(std::string("cannot read ") + kUploadFileName);
  // Raised before the call, so the answer handler finds it set however soon it runs.
  uploadInFlight_ = true;
  client->PutObject(S3BucketName, ObjectKey(), *content, "application/xml",
                    [this](PutObjectResult result) { UploadAnswered(result); });
}

void AwsConnection::UploadAnswered(const PutObjectResult& result) {
  uploadInFlight_ = false;
  if (result.error.ok()) {
    failedUploads_ = 0;
    Log::Error("Server save completed");
    text += "\nServer save completed";
  } else {
    Log::Error("Server save failed: " + result.error.Text());
    text += "\nServer save failed: " + result.error.Text();
    // The profile is safe on the device; its cloud copy is sent again after a pause.
    uploadWanted_ = true;
    ++failedUploads_;
    if (!retryWaiting_) {
      // The pause follows the failures in a row: 1 gives 2 s, 2 gives 4 s, 5 gives 32 s, and 6
      // reaches 64 s, which the minimum cuts to 60 s. The loop stops once the limit is passed, so
      // a long run of failures cannot grow the value further.
      float pause = kFirstRetrySeconds;
      for (int i = 1; i < failedUploads_ && pause < kLongestRetrySeconds; ++i) pause *= 2.0f;
      StartRoutine(RetryUploadLater(std::min(pause, kLongestRetrySeconds)));
    }
    return;
  }
  // Saves made during the upload are sent now as one upload. If a retry is already waiting, it is
  // left to send them, which keeps the two from both posting.
  if (uploadWanted_ && !retryWaiting_) PostObject();
}

// The waiting flag allows one pending retry at a time. If an upload has succeeded during the pause
// and no newer save is wanted, FlushUpload finds the flag down and sends nothing.
Routine AwsConnection::RetryUploadLater(float seconds) {
  retryWaiting_ = true;
  co_await WaitForSecondsRealtime(seconds);  // real seconds: a paused game still gets its copy out
  retryWaiting_ = false;
  FlushUpload();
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

// Sends a batch of one key. The request as a whole can succeed while the key is refused, so
// refused keys are reported apart from the request's own error.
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
