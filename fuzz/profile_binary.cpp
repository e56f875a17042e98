// Feeds arbitrary bytes to the reader of the local profile file. Besides never crashing, a file that
// reads as a profile must write back to the very same bytes (the form has one spelling per record).
// The fuzz build skips the checksum test, so only the bytes before the checksum are compared.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/ProfileBinary.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Log::SetEcho(false), true);
  (void)quiet;
  Log::ClearLines();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ProfileBinary::Result read = ProfileBinary::Decode(bytes);
  if (!read.profile) {
    if (read.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string again = ProfileBinary::Encode(*read.profile);
  const std::size_t checked = again.size() - 4;
  if (bytes.substr(0, checked) != std::string_view(again).substr(0, checked)) std::abort();
  return 0;
}
