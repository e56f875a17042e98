/*
 * Emits, moves and retires particles. Play resets the timing and emits the burst; Update passes
 * frame time to Simulate, which moves the living particles before emitting new ones, so those
 * first move in the following step.
 */
#include "platform/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleEffect::Awake() {
  if (playOnAwake) Play();
}

void ParticleEffect::Play() {
  playing_ = true;
  elapsed_ = 0.0f;
  owed_ = 0.0f;
  Emit(burst);
}

void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleEffect::Emit(int count) {
  const Vec2 origin = transform().position().xy();
  // Particles beyond maxParticles are dropped, not owed to a later frame.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const auto jitter = [this](float amount) { return static_cast<float>((random_.NextDouble() * 2.0 - 1.0) * amount); };
    const float angle = (directionDegrees + jitter(spreadDegrees * 0.5f)) * kDegToRad;
    const float s = std::max(0.0f, speed + jitter(speedJitter));
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(angle) * s, std::sin(angle) * s};
    // The floor keeps the lifetime above zero, since Simulate divides by it.
    p.lifetime = std::max(0.05f, lifetime + jitter(lifetimeJitter));
    p.size = size;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleEffect::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Clamped so that a long step stops a particle and does not reverse it.
  const float keep = std::max(0.0f, 1.0f - drag * seconds);
  for (auto& p : particles_) {
    p.age += seconds;
    p.position += p.velocity * seconds;
    p.velocity = p.velocity * keep;
    p.color = Mix(startColor, endColor, std::min(1.0f, p.age / p.lifetime));
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  float emitting = seconds;
  elapsed_ += seconds;
  if (!looping && elapsed_ >= duration) {
    // Only time within the duration emits: with duration 1, a step of 0.3 from 0.9 emits for 0.1.
    emitting -= elapsed_ - duration;
    playing_ = false;
  }
  owed_ += rate * std::max(0.0f, emitting);
  const int count = static_cast<int>(owed_);
  // At rate 25, a step of 0.1 owes 2.5: two are emitted and 0.5 is carried over.
  owed_ -= static_cast<float>(count);
  Emit(count);
}

void ParticleEffect::Update() { Simulate(Time::deltaTime); }
