#pragma once
#include <string>
#include <vector>

#include "content/AttackBuzz.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class GameplayManager;
class SpriteRenderer;

// What the battle's rules just did, drawn over the field so a player reads it at a glance: a burst where
// a tower changed hands (its sound is the capture's own), a beaded line along every running stream, a
// pulse on the player's towers that enemy soldiers are closing on (felt as a paced buzz where the device
// has a motor), and a dimmed field with a pause sign while the battle stands still.
// It only watches the battle; nothing it does reaches the rules.
class BattleFeedback : public Component {
 public:
  static constexpr float kBurstSeconds = 0.7f;
  static constexpr float kDotSpacing = 0.45f;     // world units between the beads of a stream line
  static constexpr float kDotSpeed = 1.6f;        // world units a second, towards the target
  static constexpr float kThreatRadius = 1.3f;    // an enemy soldier this near a friendly tower attacks it
  static inline bool enabled = true;              // the settings' effects switch
  static constexpr const char* kPreference = "battleEffects";  // 1 or 0, kept outside the profile

  // The switch as the player left it (on when never set), and a change of it, kept at once.
  static bool LoadSetting();
  static void SetEnabled(bool on);
  static std::string SwitchCaption();  // "Effects: on" or "Effects: off"

  Ref<GameObject> PauseOverlay;  // the dimmer and pause sign, on a canvas between the badges and the HUD

  void LateUpdate() override;

  // Builds the feedback object with its pause overlay.
  static BattleFeedback& Build(World& world);

  // What is shown now, for tests.
  int BurstCount() const { return static_cast<int>(bursts_.size()); }
  int StreamDotCount() const { return activeDots_; }
  int PulseCount() const { return static_cast<int>(pulses_.size()); }

 private:
  // The lists below are kept sorted by id (tower and boss ids come from one counter).
  struct Seen {
    int id = 0;
    int tag = 0;  // which of the tower tags
    Vec3 position;
    int found = 0;
  };
  struct Present {
    int id = 0;
    GameObject* object = nullptr;
    int found = 0;
  };
  struct Pulse {
    int id = 0;
    Ref<SpriteRenderer> pulse;
  };
  struct Burst {
    Ref<GameObject> flash, ring, sweep;
    float age = 0;
  };
  void FindCaptures();
  void UpdateBursts(float dt);
  void UpdateStreams(const GameplayManager& gm);
  void UpdatePulses();
  SpriteRenderer& MakeSprite(const char* name, const char* art, int order);

  std::vector<Seen> seen_, now_;     // the towers of the last frame and of this one
  std::vector<Present> present_;     // this frame's towers and boss
  std::vector<GameObject*> found_;   // a tag search's result
  std::vector<Vec3> attackers_;
  std::vector<Burst> bursts_;
  std::vector<Ref<SpriteRenderer>> dots_;
  int activeDots_ = 0;
  std::vector<Pulse> pulses_, kept_;
  AttackBuzz buzz_;
  float clock_ = 0;
};
