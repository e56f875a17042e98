/*
 * Syncs a directory on a best-effort basis, ignoring failures.
 */
#include "platform/storage/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

void FolderSync::AfterChange(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which means the working directory.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
