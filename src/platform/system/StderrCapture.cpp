/*
 * Points descriptor 2 at an unlinked temporary file and keeps a duplicate of the old one, so that
 * Release can put it back. A non-negative saved_ marks an active capture; Release resets it, which
 * makes a second call, such as the destructor's, do nothing.
 */
#include "platform/system/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

StderrCapture::StderrCapture() {
  char name[] = "/tmp/towerhold-stderr-XXXXXX";
  const int file = mkstemp(name);
  if (file < 0) return;
  unlink(name);  // nothing is left behind, whatever happens to the process
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  if (saved < 0 || dup2(file, STDERR_FILENO) < 0) {
    if (saved >= 0) close(saved);
    close(file);
    return;
  }
  saved_ = saved;
  file_ = file;
}

StderrCapture::~StderrCapture() { Release(); }

std::string StderrCapture::Release() {
  if (saved_ < 0) return {};
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  std::string text;
  // The writes left the shared file offset at the end, so reading needs a rewind.
  if (lseek(file_, 0, SEEK_SET) == 0) {
    char buffer[4096];
    for (ssize_t got; (got = read(file_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  }
  close(file_);
  file_ = -1;
  return text;
}
