/*
 * Builds a shell script out of text: the step methods append lines to steps_ and return the object
 * for chaining, and Run puts those lines between the game's start and its stop, writes the file
 * and executes it. No step acts before Run. The helpers, the steps and Run's own lines share the
 * shell variables $out, $game and $W, so a name must change in all of them together.
 */
#include "support/WindowScript.h"

#include <fstream>

#include "support/UnderXvfb.h"

namespace {

// `text` as one single-quoted shell word.
std::string Quote(const std::string& text) {
  // Nothing can be escaped inside single quotes, so a quote closes the word, adds \' and opens it
  // again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The script's start: the game in the background, its output in $out; `until_line` polls a file for a
// line (grep's options first) up to a minute, and `stop` ends the game and hands its output on, less
// the frame counts.
constexpr const char* kHelpers = R"(game_status=0
stop() {
  kill -TERM "$game" 2>/dev/null
  wait "$game"
  game_status=$?
  grep -v '^frame [0-9]*$' "$out"
}
until_line() {
  tries=0
  until grep -q "$1" -- "$2" "$3" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 3000 ] || ! kill -0 "$game" 2>/dev/null; then
      stop
      echo "window script: gave up waiting for the line '$2' in $3"
      exit 1
    fi
    sleep 0.02
  done
}
frames_shown() { grep -c '^frame ' "$out"; }
)";

}  // namespace

WindowScript::WindowScript(std::filesystem::path folder, const std::string& gameArgs)
    : folder_(std::move(folder)), gameArgs_(gameArgs) {}

WindowScript& WindowScript::WaitForLine(const std::string& text) {
  // The options form one word because until_line takes them as its first argument. $out stays in
  // double quotes so that the shell expands it.
  steps_ += "until_line -xF " + Quote(text) + " \"$out\"\n";
  return *this;
}

WindowScript& WindowScript::WaitForLineIn(const std::filesystem::path& file, const std::string& text) {
  steps_ += "until_line -F " + Quote(text) + " " + Quote(file.string()) + "\n";
  return *this;
}

WindowScript& WindowScript::WaitFrames(int frames) {
  // The shell works out the sum when it reaches this step: with 40 frame lines printed and
  // `frames` at 3 it waits for "frame 43", and -x keeps "frame 430" from matching.
  steps_ += "until_line -x \"frame $(( $(frames_shown) + " + std::to_string(frames) + " ))\" \"$out\"\n";
  return *this;
}

WindowScript& WindowScript::Mouse(const std::string& commands) {
  steps_ += commands;
  // Without a final newline the next step would be joined to the last command.
  if (!commands.empty() && commands.back() != '\n') steps_ += "\n";
  return *this;
}

LoggedCommand WindowScript::Run(const std::string& name) const {
  const std::filesystem::path script = folder_ / (name + ".sh");
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // runs. gameArgs_ is left unquoted for the shell to split into options. The game writes to
  // NAME.game.log, and stop copies that, filtered, into NAME.log.
  std::ofstream(script) << "#!/bin/sh\n"
                        << "out=" << Quote((folder_ / (name + ".game.log")).string()) << "\n"
                        << kHelpers << "'" TOWERHOLD_EXE "' --print-frames " << gameArgs_ << " >\"$out\" 2>&1 &\n"
                        << "game=$!\n"
                        << "W=$(timeout 60 xdotool search --sync --onlyvisible --name Towerhold | head -n 1)\n"
                        << "[ -n \"$W\" ] || { stop; echo 'window script: the game window did not show'; exit 1; }\n"
                        << steps_ << "stop\nexit $game_status\n";
  return LoggedCommand::Run(std::string(kUnderXvfb) + "sh " + Quote(script.string()), folder_ / (name + ".log"));
}
