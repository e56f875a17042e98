#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Plain console lines. The game's lines are part of its behaviour ("pause", "Added tower pair: 0 3"),
// so every line is also kept in order for the headless runner and the tests.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
  };

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  static const std::vector<Line>& Lines();
  static std::vector<std::string> Texts();  // every line's text, in order
  static bool Contains(std::string_view text);
  static void ClearLines();
  // Echo to stderr (on by default; tests and the headless runner may turn it off).
  static void SetEcho(bool echo);

 private:
  static void Write(Level level, std::string_view text);
};
