#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/Profile.h"

// The binary form of the profile, the content of the local file "user_data" (described in
// docs/profile-format.md): a marker, a version, the length of the record, the members in order and a
// checksum. The form ends itself, so bytes after it are ignored.
class ProfileBinary {
 public:
  static constexpr std::string_view kMarker = "THPF";
  static constexpr std::uint16_t kVersion = 1;

  static std::string Encode(const Profile& profile);

  struct Result {
    std::optional<Profile> profile;
    std::string error;  // why the bytes are not a profile, naming the member when one is at fault
  };
  static Result Decode(std::string_view bytes);
};
