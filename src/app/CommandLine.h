#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A small option parser: each option is declared once with its help line and what to do with it, so
// adding an option is one declaration. Options are "--name" flags or "--name VALUE" (also written
// "--name=VALUE"); anything else is an error.
class CommandLine {
 public:
  // Returns an empty string when the value is good, else why it is not.
  using ValueHandler = std::function<std::string(std::string_view value)>;

  explicit CommandLine(std::string program) : program_(std::move(program)) {}

  void AddFlag(std::string name, std::string help, std::function<void()> onSeen);
  void AddValue(std::string name, std::string metavar, std::string help, ValueHandler onValue);

  // Runs the handlers of the options given; on failure `error()` says what went wrong.
  bool Parse(const std::vector<std::string>& args);
  const std::string& error() const { return error_; }
  std::string Usage() const;

 private:
  struct Option {
    std::string name;
    std::string metavar;  // empty for a flag
    std::string help;
    std::function<void()> onFlag;
    ValueHandler onValue;
  };
  const Option* Find(std::string_view name) const;

  std::string program_;
  std::vector<Option> options_;
  std::string error_;
};
