#include "platform/storage/FileStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

std::string Reason() { return std::strerror(errno); }

bool Exists(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A hard link keeps the old content at no cost; a folder that cannot link gets a copy.
bool StageCopy(const fs::path& from, const fs::path& staged) {
  ::unlink(staged.c_str());
  if (::link(from.c_str(), staged.c_str()) == 0) return true;
  const auto content = AtomicFile::Read(from);
  return content && AtomicFile::Write(staged, *content);
}

}  // namespace

bool FileStore::WriteKeepingBackup(const fs::path& path, std::string_view bytes, const fs::path& backup) {
  if (Exists(path)) {
    // Staged under a name of this process and call alone, like the temporary file of the write itself.
    static std::atomic<unsigned> calls{0};
    fs::path staged = backup;
    staged += ".new." + std::to_string(::getpid()) + "." + std::to_string(calls++);
    if (!StageCopy(path, staged)) {
      Log::Error("Could not write '" + path.string() + "': cannot keep its previous content as '" +
                 backup.string() + "' (the previous content is kept)");
      return false;
    }
    if (::rename(staged.c_str(), backup.c_str()) != 0) {
      const std::string why = Reason();
      ::unlink(staged.c_str());
      Log::Error("Could not write '" + path.string() + "': cannot replace the backup '" + backup.string() +
                 "': " + why + " (the previous content is kept)");
      return false;
    }
  }
  return AtomicFile::Write(path, bytes);
}

std::optional<fs::path> FileStore::MoveAside(const fs::path& path, std::string_view tag) {
  fs::path base = path;
  base += "." + std::string(tag);
  for (int n = 0;; ++n) {
    fs::path target = base;
    if (n > 0) target += "." + std::to_string(n);
    if (Exists(target)) continue;
    // link() refuses a taken name, so a file that appeared meanwhile is never overwritten.
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
    } else if (errno == EEXIST) {
      continue;
    } else if (::rename(path.c_str(), target.c_str()) != 0) {  // a folder without hard links
      Log::Error("Could not move '" + path.string() + "' aside to '" + target.string() + "': " + Reason());
      return std::nullopt;
    }
    return target;
  }
}
