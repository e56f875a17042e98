/*
 * Formats content errors for reading; in the joined text every message ends with a newline, the
 * last one included.
 */
#include "content/ContentError.h"

std::string ContentError::Text() const {
  if (field.empty()) return file + ": " + reason;
  return file + ": " + field + ": " + reason;
}

std::string JoinErrors(const std::vector<ContentError>& errors) {
  std::string text;
  for (const ContentError& error : errors) {
    text += error.Text();
    text += '\n';
  }
  return text;
}
