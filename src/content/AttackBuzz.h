#pragma once

// A short buzz of the device when one of the player's towers comes under attack, paced so that a
// battle full of skirmishes does not buzz on and on: at most one every kInterval seconds of play,
// however many towers are attacked and however often the attackers come and go.
class AttackBuzz {
 public:
  static constexpr float kInterval = 4.0f;
  static constexpr int kMilliseconds = 120;

  // A tower of the player's has just come under attack at game time `now`; buzzes unless the last
  // buzz is too recent. True when it buzzed.
  bool Attacked(double now);

 private:
  double last_ = 0.0;
  bool buzzed_ = false;
};
