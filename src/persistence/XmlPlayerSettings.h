#pragma once

// The player's audio settings, kept inside the profile.
class XmlPlayerSettings {
 public:
  bool Sound = false;
  float SoundLevel = 0.0f;
  bool Music = false;
  float MusicLevel = 0.0f;

  // Both stored forms list the members through this, in this order. `visit(name, member...)` gets the
  // same member of every record passed.
  template <class Visitor, class... Records>
  static void VisitMembers(Visitor&& visit, Records&... r) {
    visit("Sound", r.Sound...);
    visit("SoundLevel", r.SoundLevel...);
    visit("Music", r.Music...);
    visit("MusicLevel", r.MusicLevel...);
  }

  bool operator==(const XmlPlayerSettings&) const = default;
};
