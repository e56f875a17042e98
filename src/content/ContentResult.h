#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/ContentError.h"

// What loading a content file gives: the value when the file is good, otherwise every problem found.
template <typename T>
struct ContentResult {
  std::optional<T> value;
  std::vector<ContentError> errors;

  bool ok() const { return value.has_value(); }
  // All messages, one per line (empty when the file was good).
  std::string Message() const { return JoinErrors(errors); }
};
