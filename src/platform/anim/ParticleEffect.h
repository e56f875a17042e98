#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/time/Random.h"

// A simple particle emitter: a burst when it starts and a steady rate while it plays, particles that
// fly straight, slow down, fade from one colour to another and die after their lifetime. Particles
// live in world space from where they were emitted, for drawing by the renderer.
class ParticleEffect : public Component {
 public:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color;
  };

  // Settings.
  float duration = 1.0f;          // seconds of emission per play
  bool looping = false;
  bool playOnAwake = false;
  int burst = 10;                 // particles emitted at once when a play starts
  float rate = 0.0f;              // particles per second while emitting
  float lifetime = 0.6f;
  float lifetimeJitter = 0.2f;    // +- seconds
  float speed = 1.5f;
  float speedJitter = 0.5f;       // +- units per second
  float spreadDegrees = 360.0f;   // around `direction`
  float directionDegrees = 90.0f; // 0 = +x, 90 = +y
  float drag = 1.0f;              // speed lost per second, as a fraction
  float size = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::Clear();
  int maxParticles = 200;

  void Play();
  // Stops emitting; particles already out live their time unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  // Playing or with particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Moves the effect on by `seconds`.
  void Simulate(float seconds);
  void Awake() override;
  void Update() override;

 private:
  void Emit(int count);

  std::vector<Particle> particles_;
  Random random_{0x5eed};  // looks only; never the game's generators
  bool playing_ = false;
  float elapsed_ = 0.0f;
  float owed_ = 0.0f;  // fractional particles carried between frames
};
