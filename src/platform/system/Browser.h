#pragma once
#include <string>
#include <string_view>

// Opens a web link in the system browser. The game reaches the one in use through Current(); the
// desktop build uses the system's, tests a recording one.
class Browser {
 public:
  virtual ~Browser() = default;
  // False when the link is refused (only http and https links are opened) or could not be handed on.
  virtual bool Open(const std::string& url) = 0;

  static Browser& Current();
  // Replaces the browser for the rest of the run (none: back to the system's). Not owned.
  static void SetCurrent(Browser* browser);
  static bool IsWebLink(std::string_view url);
};
