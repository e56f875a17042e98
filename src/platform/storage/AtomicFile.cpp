/*
 * Replaces files by way of a uniquely named temporary and a rename, and reads whole files into
 * strings. Write creates, fills, syncs, closes and renames in that order, because the rename must
 * not expose content that has not reached the disk. Once the temporary exists, a failure at any of
 * these steps unlinks it and leaves the target alone. ReadLimited counts bytes as it goes, while
 * Read takes the file in one go.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/FolderSync.h"

namespace {

std::string Reason() { return std::strerror(errno); }

// A write may take fewer bytes than offered: if 4 of 10 are taken, the next turn offers the
// remaining 6. A call interrupted by a signal is repeated, and empty input succeeds without a
// call.
bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; failure here is not worth failing the write for.
}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
  // A temporary name of this write alone: two writers (two game processes, or a thread) never write
  // into each other's temporary file, so a rename always brings one whole content.
  std::string pattern = path.string() + ".tmp.XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  // Copied only now, because mkostemp fills in the X's inside the pattern itself.
  const std::filesystem::path temp = pattern;
  if (fd < 0) {
    Log::Error("Could not write '" + path.string() + "': cannot create '" + temp.string() + "': " + Reason());
    return false;
  }
  const bool written = WriteAll(fd, bytes);
  // Each reason is saved at once, since the calls that follow may overwrite errno.
  const std::string writeError = written ? "" : Reason();
  const bool synced = written && ::fsync(fd) == 0;
  const std::string syncError = (written && !synced) ? Reason() : "";
  // Closed even after a failed write, so the descriptor does not leak.
  const bool closed = ::close(fd) == 0;
  if (!written || !synced || !closed) {
    const std::string why = !written ? writeError : !synced ? syncError : Reason();
    ::unlink(temp.c_str());
    Log::Error("Could not write '" + path.string() + "': " + why + " (the previous content is kept)");
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = Reason();
    ::unlink(temp.c_str());
    Log::Error("Could not write '" + path.string() + "': rename from '" + temp.string() + "' failed: " + why);
    return false;
  }
  FolderSync::AfterChange(path.parent_path());
  return true;
}

std::optional<std::string> AtomicFile::ReadLimited(const std::filesystem::path& path, std::size_t maxBytes,
                                                   bool& tooLarge) {
  tooLarge = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content;
  char chunk[64 * 1024];
  // The last, short chunk makes read() fail although gcount() is positive, hence the second test.
  // A 150 KB file arrives as 64, 64 and 22 KB. The limit is checked before appending, so content
  // of exactly maxBytes passes and the string never grows beyond it.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    if (content.size() + static_cast<std::size_t>(in.gcount()) > maxBytes) {
      tooLarge = true;
      Log::Error("Refused '" + path.string() + "': it is larger than " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    content.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    Log::Error("Could not read '" + path.string() + "': read error");
    return std::nullopt;
  }
  return content;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Could not read '" + path.string() + "': " + Reason());
    return std::nullopt;
  }
  std::ostringstream content;
  // An empty file sets the fail state on the output stream, not on the input, so the result is an
  // empty string rather than none.
  content << in.rdbuf();
  if (in.bad()) {
    Log::Error("Could not read '" + path.string() + "': read error");
    return std::nullopt;
  }
  return content.str();
}
