#pragma once
#include <memory>
#include <optional>
#include <string>

#include "persistence/Profile.h"
#include "persistence/ProfileXml.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"

class iCloudSave;

// Decides which profile the game plays with: the local copy read from (or created for) the local file,
// or the cloud copy fetched after a social sign-in, which the player chooses in the save dialogue.
class XmlLoader : public Component {
 public:
  static constexpr const char* EMPTY = "empty";  // e-mail of a profile made on a device, never signed in
  static constexpr const char* kSaveDialoguePreference = "saveDialogue";

  static inline XmlLoader* Instance = nullptr;
  // For code that cannot go on without the profile loader; see RequireInstance.
  static XmlLoader& Get() { return RequireInstance(Instance, "XmlLoader"); }
  static inline std::shared_ptr<Profile> localProfile;
  static inline std::shared_ptr<Profile> cloudProfile;
  // The cloud connection, registered by itself; none while the game runs without one.
  static inline iCloudSave* cloud = nullptr;
  // Raised when a sign-in found a cloud copy: the save dialogue opens on it.
  static inline Event _saveChoiceNeeded;
  // Raised when the player kept the cloud copy: the game's state was replaced by it.
  static inline Event _profileReplaced;

  // The loaded profile, the one the game plays with (none while the player chooses a copy).
  static const std::shared_ptr<Profile>& profile() { return profile_; }
  static void SetProfile(std::shared_ptr<Profile> value);

  // A profile has been chosen; saves and the game state wait for it.
  bool FinishedLoading() const { return finishedLoading_; }
  void SetFinishedLoading(bool value);
  std::string log;  // summary of the last chosen profile

  void Awake() override;
  void OnDestroy() override;

  void LoadLocal();
  void ChooseSave();
  void SelectLocalSave();
  void SelectCloudSave();
  void FacebookLoggedIn();
  // The text of the cloud object, or none. False when the text is not a profile (no cloud copy then).
  bool LoadServer(const std::optional<std::string>& data);
  void Load(const std::optional<std::string>& data);

  static ProfileXml::Result DeserializeObject(const std::string& text);

 private:
  Routine FacebookLoginSaveCheck();
  static std::shared_ptr<Profile> NewLocalProfile();

  static inline std::shared_ptr<Profile> profile_;
  static const bool kReset;
  bool finishedLoading_ = false;
};
