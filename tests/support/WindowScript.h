#pragma once
#include <filesystem>
#include <string>

#include "support/LoggedCommand.h"

// A shell script that plays the game in a window under a virtual display of its own while xdotool works
// the real mouse. Every step waits for something the game does (a line it prints, a number of frames it
// shows), never for a set time, so it holds on a slow or busy machine and loses no time on a fast one.
// A wait gives up after a minute with the reason in the log.
//
//   WindowScript script(folder, "--level 0");
//   script.WaitForLine("unpause").Mouse("xdotool mousemove --window $W 270 790\n").WaitFrames(3);
//   const LoggedCommand run = script.Run("drag");  // the game's output in folder/drag.log
class WindowScript {
 public:
  // `gameArgs`: the game's options; the window is found once it shows, as $W for the mouse commands.
  WindowScript(std::filesystem::path folder, const std::string& gameArgs);

  // Until the game has printed the line `text` (the whole line).
  WindowScript& WaitForLine(const std::string& text);
  // Until `file` (e.g. the analytics file of the data folder) has a line that contains `text`.
  WindowScript& WaitForLineIn(const std::filesystem::path& file, const std::string& text);
  // Until the game has shown `frames` more frames than it had at this step.
  WindowScript& WaitFrames(int frames);
  // xdotool commands, one a line; the pauses between them are part of the gesture (how long a hand
  // holds), not waits for the game.
  WindowScript& Mouse(const std::string& commands);

  // Writes the script as folder/NAME.sh, runs it, stops the game with SIGTERM (which saves its last
  // frame when it was given --screenshot) and returns how it went, its output in folder/NAME.log.
  LoggedCommand Run(const std::string& name) const;

 private:
  std::filesystem::path folder_;
  std::string gameArgs_;
  std::string steps_;
};
