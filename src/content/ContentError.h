#pragma once
#include <string>
#include <vector>

// One problem found in a content file: which file, which field (a JSON path such as "towers[3].x",
// empty when the problem is the file as a whole) and why it is wrong.
struct ContentError {
  std::string file;
  std::string field;
  std::string reason;

  // "file: field: reason", or "file: reason" for problems of the whole file.
  std::string Text() const;
};

// Every message on its own line, in the order found.
std::string JoinErrors(const std::vector<ContentError>& errors);
