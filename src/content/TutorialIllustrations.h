#pragma once

class GameObject;

// The small animated pictures of the tutorial messages, each in a box at the left of its panel: mini
// towers with their garrison numbers, and an animation that counts them and turns them, looping for
// as long as the panel shows.
class TutorialIllustrations {
 public:
  static void AddDeployAll(GameObject& panel);    // a whole garrison streams at a grey tower
  static void AddCancelDeploy(GameObject& panel);  // a tap on the sending tower stops the stream
  static void AddWinCondition(GameObject& panel);  // the last red tower falls: victory
  static void AddDeploy5(GameObject& panel);       // half of ten soldiers leave, half stay
  static void AddTowerCapture(GameObject& panel);  // a garrison drops below zero and the tower turns blue
  static void AddAllTowers(GameObject& panel);     // soldiers add to their own side's tower, take from the rest

  static constexpr float kBoxSize = 280.0f;  // reference pixels, square
};
