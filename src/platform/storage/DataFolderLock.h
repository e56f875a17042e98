#pragma once
#include <filesystem>
#include <string>

// One data folder, one writer. The first game process that writes into a data folder takes an exclusive
// lock on the file ".lock" in it and keeps it until it ends (the system drops it when the process dies,
// however it dies). A second process on the same folder does not get it: it plays on and saves nothing,
// so two games never interleave their saves of one profile.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = ".lock";

  // True when this process holds the lock of the current data folder (taking it on the first call).
  // False, with `why` saying so, when another process holds it or the lock file cannot be made.
  static bool Acquire(std::string& why);
  // Lets the lock go (tests, and a process that hands the folder to a child).
  static void Release();
};
