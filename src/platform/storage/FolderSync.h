#pragma once
#include <filesystem>

// Makes a folder's new and renamed entries last: on the desktop an fsync of the folder, so a rename
// survives a power cut; in the browser a copy of the data folder into IndexedDB, where a reload finds
// it (the page's file system lives in memory until then).
class FolderSync {
 public:
  static void AfterChange(const std::filesystem::path& folder);
};
