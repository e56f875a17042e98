/*
 * Matches program arguments against a table of declared options and runs the handler of each one
 * found. AddFlag and AddValue fill the table, and Parse and Usage both read it, so the options
 * must be declared before either is called. Parse stops at the first problem and leaves the reason
 * in error_.
 */
#include "app/CommandLine.h"

#include "platform/core/PrintableText.h"

#include <algorithm>

void CommandLine::AddFlag(std::string name, std::string help, std::function<void()> onSeen) {
  options_.push_back({std::move(name), "", std::move(help), std::move(onSeen), nullptr});
}

void CommandLine::AddValue(std::string name, std::string metavar, std::string help, ValueHandler onValue) {
  options_.push_back({std::move(name), std::move(metavar), std::move(help), nullptr, std::move(onValue)});
}

// With two options of one name the first declared is found. The pointer goes into the vector, so
// adding an option can invalidate it.
const CommandLine::Option* CommandLine::Find(std::string_view name) const {
  const auto it = std::find_if(options_.begin(), options_.end(), [&](const Option& o) { return o.name == name; });
  return it == options_.end() ? nullptr : &*it;
}

bool CommandLine::Parse(const std::vector<std::string>& args) {
  error_.clear();
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view inlineValue;
    bool hasInline = false;
    // Splits at the first '=', so "--out=a=b" is option "--out" with the value "a=b".
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInline = true;
    }
    const Option* option = Find(arg);
    if (!option) {
      error_ = "unknown option '" + PrintableText::Of(arg) + "'";
      return false;
    }
    // An empty onValue is what marks a flag.
    if (!option->onValue) {
      if (hasInline) {
        error_ = "option '" + option->name + "' takes no value";
        return false;
      }
      // Handlers run as their options are reached, so those before a bad argument have already
      // taken effect when Parse returns false.
      option->onFlag();
      continue;
    }
    std::string_view value = inlineValue;
    if (!hasInline) {
      if (i + 1 >= args.size()) {
        error_ = "option '" + option->name + "' needs a value (" + option->metavar + ")";
        return false;
      }
      // Takes the next argument whatever it looks like, even one starting with "--", and moves
      // past it.
      value = args[++i];
    }
    if (std::string why = option->onValue(value); !why.empty()) {
      error_ = "option '" + option->name + "': " + why;
      return false;
    }
  }
  return true;
}

std::string CommandLine::Usage() const {
  std::string usage = "usage: " + program_ + " [options]\n\noptions:\n";
  std::size_t width = 0;
  // The column fits the longest name, space and metavar: "--out FILE" needs 5 + 1 + 4 = 10.
  for (const Option& o : options_) width = std::max(width, o.name.size() + (o.metavar.empty() ? 0 : o.metavar.size() + 1));
  for (const Option& o : options_) {
    std::string left = o.name + (o.metavar.empty() ? "" : " " + o.metavar);
    left.resize(width, ' ');
    usage += "  " + left + "  " + o.help + "\n";
  }
  return usage;
}
