#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target, is
// flushed to the disk and then renamed over the target, so a reader sees either the old or the new
// content, never half of one.
class AtomicFile {
 public:
  // False (with a Log line naming the file and the reason) when the file could not be written;
  // the previous content is then untouched.
  static bool Write(const std::filesystem::path& path, std::string_view bytes);
  // The whole content, or nothing when the file does not exist or cannot be read (the latter is logged).
  static std::optional<std::string> Read(const std::filesystem::path& path);
  // The whole content when it holds at most `maxBytes`; otherwise none, with `tooLarge` set and a Log
  // line. Reads piece by piece, so a file that never ends (a device) costs no more than the limit.
  static std::optional<std::string> ReadLimited(const std::filesystem::path& path, std::size_t maxBytes,
                                                bool& tooLarge);
};
