#pragma once

// The player's four audio settings as the audio manager reads them (the fresh-profile values).
struct AudioSettings {
  bool Sound = true;
  bool Music = true;
  float SoundLevel = 1.0f;
  float MusicLevel = 1.0f;
};
