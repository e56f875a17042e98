#pragma once
#include <fstream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

// An append-only log of JSON objects, one per line, in a file of the data folder. Each line gets
// a "time" field first (UTC, ISO 8601 with milliseconds) and is flushed at once, so a crash loses
// nothing already written. A file that cannot be written is reported once, at error level; the
// lines after that are dropped and the game goes on.
class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::string fileName);

  void Append(const nlohmann::ordered_json& fields);
  bool failed() const;

  static std::string TimeStamp();

 private:
  void Fail(const std::string& reason);

  std::string fileName_;
  mutable std::mutex mutex_;
  std::ofstream out_;
  bool opened_ = false;
  bool failed_ = false;
};
