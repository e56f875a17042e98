/*
 * Holds an exclusive flock on a file in the current data folder, tracked in one process-wide
 * record guarded by a mutex. Acquire can be called before every write: it returns at once while
 * the folder is unchanged, and otherwise drops the old lock before trying for the new one.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/storage/DataFolder.h"

namespace {

struct Held {
  std::mutex mutex;
  std::filesystem::path folder;
  int fd = -1;
};

Held& TheLock() {
  static Held held;
  return held;
}

void Close(Held& held) {
  if (held.fd >= 0) ::close(held.fd);  // closing the last descriptor lets the lock go
  held.fd = -1;
  held.folder.clear();
}

}  // namespace

bool DataFolderLock::Acquire(std::string& why) {
  Held& held = TheLock();
  std::lock_guard guard(held.mutex);
  const std::filesystem::path folder = DataFolder::Path();
  // Without this shortcut each call would drop and retake the lock, giving another process a
  // moment to grab it.
  if (held.fd >= 0 && held.folder == folder) return true;
  Close(held);
  const std::filesystem::path file = folder / kFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = "cannot open the lock file '" + file.string() + "': " + std::strerror(errno);
    return false;
  }
  // LOCK_NB makes a taken lock fail at once instead of stalling the game.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    why = error == EWOULDBLOCK ? "another Towerhold is using the data folder '" + folder.string() + "'"
                               : "cannot lock '" + file.string() + "': " + std::strerror(error);
    return false;
  }
  // The descriptor stays open on purpose, since the lock lasts only as long as it does.
  held.fd = fd;
  held.folder = folder;
  return true;
}

void DataFolderLock::Release() {
  Held& held = TheLock();
  std::lock_guard guard(held.mutex);
  Close(held);
}
