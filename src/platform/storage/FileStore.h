#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Files that must survive crashes and rot: each write keeps the previous content as a backup, and a
// file that turned out unreadable is moved aside rather than overwritten, so nothing is ever lost.
class FileStore {
 public:
  // Keeps what `path` holds now under `backup` (replacing an older backup in one step), then replaces
  // `path` atomically (see AtomicFile). False, with a Log line naming the file and the reason, when
  // either step failed; `path` then still holds its previous content.
  static bool WriteKeepingBackup(const std::filesystem::path& path, std::string_view bytes,
                                 const std::filesystem::path& backup);

  // Renames `path` to "<name>.<tag>" beside it (with ".1", ".2" ... appended while that name is taken;
  // an existing file is never overwritten). The new path, or none with a Log line.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view tag);
};
