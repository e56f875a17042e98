#pragma once
#include <chrono>

class World;

// The last step of every loop, after the application's quit was sent: a save asked for at quit is
// written now (the loop runs no further frame for the save routine), and the cloud upload it started
// gets a bounded wait, so the process ends with the player's progress kept.
class QuitSave {
 public:
  static constexpr std::chrono::seconds kUploadWait{5};
  static void Flush(World& world, std::chrono::milliseconds uploadWait = kUploadWait);
};
