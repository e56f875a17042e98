#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "persistence/Profile.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// The single saver of the player's profile: creates a new player's profile, writes the local file,
// merges save requests and stamps the last-played time. Each save written hands the profile on to the
// cloud connection, whose upload never holds the next save back.
class XmlSaver : public Component {
 public:
  static inline XmlSaver* Instance = nullptr;
  // A save is being written.
  static inline bool isSaving = false;
  // Set by the game flow in a test build: a new profile then starts with 100 crystals instead of 1.
  static inline bool TestBuild = false;

  // `_saveFailed` is raised after a save could not be written (`lastFailure` says why),
  // `_saveRecovered` after the next one that could.
  static inline Event _saveFailed;
  static inline Event _saveRecovered;
  static inline std::string lastFailure;  // empty while the last save was written

  void Awake() override;
  void OnDestroy() override;

  // Requests a save of the loaded profile on a later frame. Dropped before a profile has been chosen;
  // every request made while one is pending is served by that one.
  void Save();
  // Writes the loaded profile to the local file now (nothing when no profile is loaded). False when it
  // could not be written.
  bool SaveLocal();
  // Tells the player (through `_saveFailed`) that saves are not being written, and why.
  static void ReportFailure(const std::string& why);
  // Writes a requested save now instead of on the next frame (the game is ending). True when nothing
  // was pending or the save was written.
  bool FlushPendingSave();
  void SetLastPlayedToNow();
  // Requests a save; the e-mail is not used.
  void CreateProfile(const std::string& emailAdress);
  // Deletes the local file (and its backup); "Save doesn't exist." when there is none.
  void DeleteLocalSave();

  // A new player's profile with the given e-mail. Stores and loads nothing.
  static Profile CreateEmptyProfile(const std::string& email);
  // Writes the XML form of the profile to a new file at `path` and returns the path; none, with `error`
  // naming the file and the reason, when it could not be written.
  static std::optional<std::filesystem::path> SerializeObject(const std::filesystem::path& path,
                                                              const Profile& profile, std::string& error);

 private:
  Routine WaitForSave();
  // The save itself: stamp, write, then hand the written profile on to the cloud copy.
  void WriteSave();

  RoutineHandle pendingSave_;
};
