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
  void PostObject();
  void GetBucketList();
  void GetObjects();
  void DeleteObject();
  // A browser-upload policy document (one line of JSON). Throws std::invalid_argument on bad arguments.
  std::string GetPostPolicy(std::string bucketName, std::string key, std::string contentType) const;

  // Why an e-mail cannot name a cloud object, or empty: it must not change the key's path (no "/" or
  // "\", not "." or ".."), hold control characters, be empty or be too long for a file name.
  static std::string CheckEmail(std::string_view playerEmail);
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
  // Ends an upload that could not be sent, reporting `reason` as its failure.
  void FailUpload(const std::string& reason);

  CloudSettings transport_;
  std::string keyProblem_;  // why the current e-mail cannot be used, or empty
  std::shared_ptr<CredentialsProvider> credentials_;
  std::unique_ptr<ObjectStore> client_;

  static inline bool connected_ = false;
  static const bool kReset;
};
