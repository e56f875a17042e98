/*
 * Keeps the encoded profile in one file with a backup beside it, and turns either back into a
 * profile. Saving first takes the data folder's lock, then hands the encoded bytes to FileStore
 * together with the backup's path. Loading tries the main file, then the backup; both go through
 * the same steps of size limit, decoding and clamping, so a caller gets a mended profile or none.
 */
#include "persistence/LocalSave.h"

#include <cstdio>

#include "persistence/ProfileBinary.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/FileStore.h"
#include "platform/time/DateTime.h"

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
  std::error_code ec;
  // The error_code overload makes a failed query count as "no file" instead of throwing.
  return fs::is_regular_file(path, ec);
}

// "unreadable-20250101-090503": when the file was found broken, to tell several such files apart.
std::string AsideTag() {
  const DateTime now = DateTime::Now();
  char tag[48];
  std::snprintf(tag, sizeof tag, "unreadable-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second());
  return tag;
}

// Decodes one file; an unreadable one is moved aside. None when it holds no profile.
std::shared_ptr<Profile> ReadOne(const fs::path& path, const char* what) {
  bool tooLarge = false;
  const auto bytes = AtomicFile::ReadLimited(path, Profile::kMaxStoredBytes, tooLarge);
  ProfileBinary::Result decoded;
  if (bytes) decoded = ProfileBinary::Decode(*bytes);
  else decoded.error = tooLarge ? "larger than any profile" : "the file cannot be read";
  if (decoded.profile) {
    // An intact file can still hold values out of range, so clamping has to follow a successful
    // decode too.
    for (const std::string& change : decoded.profile->ClampImpossibleValues())
      Log::Warning("ZEK: " + path.string() + ": impossible value clamped: " + change);
    return std::make_shared<Profile>(std::move(*decoded.profile));
  }
  // Once moved, the broken file is no longer at its path, so the next save cannot turn it into the
  // backup.
  const auto aside = FileStore::MoveAside(path, AsideTag());
  Log::Error("ZEK: The " + std::string(what) + " '" + path.string() + "' is not a readable profile (" + decoded.error +
             "); " + (aside ? "kept it as '" + aside->string() + "'" : "left it in place"));
  return nullptr;
}

}  // namespace

fs::path LocalSave::Path() { return DataFolder::Path() / kFileName; }
fs::path LocalSave::BackupPath() { return DataFolder::Path() / kBackupName; }
bool LocalSave::Exists() { return IsFile(Path()); }

bool LocalSave::Write(const Profile& profile, std::string* why) {
  std::string problem;
  if (!DataFolderLock::Acquire(problem)) {
    // Said once a run: the game plays on, and every later save would say the same.
    static std::string told;
    // Compared by text, so a different problem is still logged.
    if (told != problem) Log::Error("ZEK: Not saving: " + problem);
    told = problem;
    // The player's words; the log line above names the folder.
    if (why) *why = kFolderInUse;
    return false;
  }
  if (FileStore::WriteKeepingBackup(Path(), ProfileBinary::Encode(profile), BackupPath())) return true;
  if (why) *why = "the profile file could not be written";
  return false;
}

LocalSave::Loaded LocalSave::Read() {
  Loaded loaded;
  if (IsFile(Path())) {
    loaded.anyFound = true;
    // An unreadable main file leaves the profile null and falls through to the backup, with
    // anyFound already set.
    if ((loaded.profile = ReadOne(Path(), "local save"))) return loaded;
  }
  if (IsFile(BackupPath())) {
    loaded.anyFound = true;
    if ((loaded.profile = ReadOne(BackupPath(), "backup save"))) {
      loaded.fromBackup = true;
      Log::Warning("ZEK: Restored the profile from the backup '" + BackupPath().string() + "'");
    }
  }
  return loaded;
}

bool LocalSave::Delete() {
  // Asked before the removal, and about the main file alone: a lone backup gives false.
  const bool existed = Exists();
  std::error_code ec;
  fs::remove(Path(), ec);
  fs::remove(BackupPath(), ec);
  return existed;
}
