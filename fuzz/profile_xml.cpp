// Feeds arbitrary text to the reader of the cloud copy. Besides never crashing, a text that reads as a
// profile must write an XML form that reads back to the same form.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/ProfileXml.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool setUp = (Log::SetEcho(false), Clock::SetUtcOffset(TimeSpan(1, 0, 0)), true);
  (void)setUp;
  Log::ClearLines();
  const ProfileXml::Result read = ProfileXml::Read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.profile) {
    if (read.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string written = ProfileXml::Write(*read.profile);
  const ProfileXml::Result again = ProfileXml::Read(written);
  if (!again.profile || ProfileXml::Write(*again.profile) != written) std::abort();
  return 0;
}
