#pragma once
#include <string>

// What the profile loader needs from the cloud connection (AwsConnection): fetching the player's cloud
// copy, whether a fetch request is being issued, and which player the connection works for.
class iCloudSave {
 public:
  virtual ~iCloudSave() = default;
  // Fetches the object of the current player; its completion hands the text to XmlLoader::LoadServer.
  virtual void GetObject() = 0;
  virtual bool GettingCloudSave() const = 0;
  // The chosen profile's e-mail: the object key becomes the e-mail followed by ".xml".
  virtual void SetPlayer(const std::string& email) = 0;
};
