#pragma once
#include <string>
#include <string_view>
#include <vector>

class World;

// Mouse clicks at set frames, for tests that drive the whole game from the command line
// (`--click FRAME:X,Y`): the button goes down at the start of frame FRAME at pixel (X, Y) and comes
// up one frame later at the same place.
class ScriptedClicks {
 public:
  struct Click {
    int frame = 0;
    float x = 0.0f;
    float y = 0.0f;
  };

  // Adds "FRAME:X,Y"; returns an error message, empty when the text was good.
  std::string Add(std::string_view text);
  bool empty() const { return clicks_.empty(); }
  // Feeds the clicks due at `frame` to the World's pointer; call before stepping that frame.
  void Apply(World& world, int frame) const;

 private:
  std::vector<Click> clicks_;
};
