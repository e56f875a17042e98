#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "persistence/Profile.h"

// The XML form of the profile, the content of the player's cloud copy: a root <Profile> with one element
// per member in order, star lists as <boolean> children, the settings record nested. Reading is lenient
// where the form allows (a missing element keeps the member's zero value, unknown elements are skipped)
// and strict about values: a text that is not a profile is reported, never half read.
class ProfileXml {
 public:
  static std::string Write(const Profile& profile);

  struct Result {
    std::optional<Profile> profile;
    std::string error;  // why the text is not a profile, naming the element at fault
  };
  static Result Read(std::string_view text);
};
