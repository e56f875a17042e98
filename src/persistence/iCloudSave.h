#pragma once
#include <string>

// What the profile loader needs from the cloud connection (AwsConnection): fetching the player's cloud
// copy, whether a fetch request is being issued, which player the connection works for, and that a
// save was written.
class iCloudSave {
 public:
  virtual ~iCloudSave() = default;
  // Fetches the object of the current player; its completion hands the text to XmlLoader::LoadServer.
  virtual void GetObject() = 0;
  virtual bool GettingCloudSave() const = 0;
  // The chosen profile's e-mail: the object key becomes the e-mail followed by ".xml".
  virtual void SetPlayer(const std::string& email) = 0;
  // A save of the loaded profile was written: its cloud copy should follow (nothing while signed out).
  virtual void QueueUpload() = 0;
  // The loader stopped waiting for the fetch: its answer, when it comes, is not taken.
  virtual void AbandonFetch() = 0;
};
