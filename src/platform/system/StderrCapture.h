#pragma once
#include <string>

// Holds back what libraries print to standard error while it lives, so the game can decide what a
// player sees. The sound system's library prints a screenful of lines when the machine has no sound
// card, before SDL reports the one failure the game already explains in a line of its own.
// Main thread only: while it lives, every write to standard error goes to it.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Puts standard error back and returns what was written meanwhile (empty when capturing failed,
  // in which case everything went to standard error as usual).
  std::string Release();

 private:
  int saved_ = -1;
  int file_ = -1;
};
