#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "persistence/Profile.h"

// The local profile file "user_data" in the data folder and its backup "user_data.bak".
// Writing keeps the previous good file as the backup and replaces the file in one step, so a crash or a
// power cut mid-save leaves the old or the new profile, never a broken one. Reading never loses data: a
// file that cannot be decoded is moved aside under a time-stamped name and the backup is tried next.
class LocalSave {
 public:
  static constexpr const char* kFileName = "user_data";
  static constexpr const char* kBackupName = "user_data.bak";
  // Why a game on a folder another game holds does not save, in the player's words.
  static constexpr const char* kFolderInUse = "another Towerhold is using the same data folder";

  static std::filesystem::path Path();
  static std::filesystem::path BackupPath();
  static bool Exists();

  // False (with a Log line, and the reason in a few words for the player in `why`) when the file could
  // not be written; it then holds the previous profile. Only the process holding the data folder's lock writes (DataFolderLock).
  static bool Write(const Profile& profile, std::string* why = nullptr);

  struct Loaded {
    std::shared_ptr<Profile> profile;  // none when neither the file nor its backup holds a profile
    bool fromBackup = false;           // the file was missing or unreadable and the backup was used
    bool anyFound = false;             // the file or its backup existed (readable or not)
  };
  // Reads the file, falling back on the backup. Every unreadable file is moved aside, and every step is
  // logged. Impossible values are clamped (logged too).
  static Loaded Read();

  // Deletes the file and its backup. False when there was no file.
  static bool Delete();
};
