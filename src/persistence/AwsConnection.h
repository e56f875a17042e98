#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "persistence/iCloudSave.h"
#include "platform/cloud/CloudSettings.h"
#include "platform/cloud/ObjectStore.h"
#include "platform/core/Component.h"

class CredentialsProvider;

// Connects the game to the cloud object store that keeps one XML copy of each player's profile,
// under the player's e-mail followed by ".xml". Fetches that copy for the save choice, uploads the
// current profile, lists and deletes for diagnostics (reported in `text`), starts the profile loading
// and asks for a save whenever the application is paused, changes focus or quits.
//
// The cloud copy follows the player: while signed in, every save written on the device is followed by
// an upload of the profile. One upload is in flight at a time; saves made meanwhile fold into one more
// upload of the newest profile. A failed upload is tried again after a pause that doubles (2 s up to a
// minute) and at the next save; play never waits for it.
class AwsConnection : public Component, public iCloudSave {
 public:
  static inline AwsConnection* Instance = nullptr;
  static inline std::string email;     // the current player's e-mail; "empty" until a profile is chosen
  static inline std::string FileName;  // object name and local file name: email + ".xml"
  static inline bool gettingCloudSave = false;
  // True once a fetch has brought content; never cleared.
  static bool Connected() { return connected_; }

  // From the cloud settings (see CloudSettings): "cloud.json" in the data folder and the environment are
  // read when the connection is created; Configure() replaces them. Nothing is built in.
  std::string IdentityPoolId;
  std::string s3Region = "eu-central-1";
  std::string S3BucketName;
  // Put before every object key ("players/"); empty keeps the key the e-mail followed by ".xml".
  std::string keyPrefix;
  // Copies the three settings above, the key prefix and the transport options (endpoint, addressing,
  // static keys for a local server, timeouts). A client already made is dropped.
  void Configure(const CloudSettings& settings);

  std::string text;  // human-readable status of the last operation

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  void GetObject() override;
  bool GettingCloudSave() const override { return gettingCloudSave; }
  void SetPlayer(const std::string& playerEmail) override;
  void QueueUpload() override;
  // The sign-in check stopped waiting: an answer of the fetch now under way is dropped.
  void AbandonFetch() override;
  // Uploads the current profile (folded into the next upload while one is in flight).
  void PostObject();
  // Sends a wanted upload now, without waiting out a retry pause (the game is ending).
  void FlushUpload();
  // An upload has been sent and not answered yet.
  bool UploadInFlight() const { return uploadInFlight_; }
  // Signed in with an e-mail that names a cloud copy, and a bucket to keep it in.
  bool SignedIn() const;
  void GetBucketList();
  void GetObjects();
  void DeleteObject();
  // A browser-upload policy document (one line of JSON). Throws std::invalid_argument on bad arguments.
  std::string GetPostPolicy(std::string bucketName, std::string key, std::string contentType) const;

  // The one rule for the e-mails that can name a cloud copy (the sign-in uses it too): why not, or
  // empty. An address with "@" between a name and a domain, valid UTF-8 of at most 254 bytes, that
  // cannot change the key's path (no "/" or "\", not "." or "..") and holds no control characters.
  static std::string CheckEmail(std::string_view playerEmail);
  // The local file the XML form is written to before an upload: one fixed name, so that every e-mail
  // the rule accepts can be uploaded, however long.
  static constexpr const char* kUploadFileName = "cloud_upload.xml";
  // Why a key prefix would make odd keys (a leading "/", an empty, "." or ".." segment), or empty.
  static std::string CheckKeyPrefix(std::string_view prefix);
  std::string ObjectKey() const { return keyPrefix + FileName; }

 private:
  Routine StartupRoutine();
  // What a call names: nothing (the bucket list), the bucket, or the player's object in it.
  enum class Needs { Store, Bucket, Object };
  // The store, made on first use; none (with the reason in `text` and the log) when the call cannot go out.
  ObjectStore* ClientFor(const char* operation, Needs needs);
  static void RequestSave();
  void FlushSaveAndUpload();
  // Ends an upload that could not be sent, reporting `reason` as its failure.
  void FailUpload(const std::string& reason);
  void UploadAnswered(const PutObjectResult& result);
  Routine RetryUploadLater(float seconds);

  CloudSettings transport_;
  std::string keyProblem_;  // why the current e-mail cannot be used, or empty
  std::shared_ptr<CredentialsProvider> credentials_;
  std::unique_ptr<ObjectStore> client_;
  bool uploadInFlight_ = false;
  bool uploadWanted_ = false;  // a save was written since the upload in flight took its profile
  bool retryWaiting_ = false;
  int failedUploads_ = 0;      // in a row; sets the pause before the next try
  int fetchNumber_ = 0;        // counts fetches, so that an answer to an abandoned one is known

  static inline bool connected_ = false;
  static const bool kReset;
};
