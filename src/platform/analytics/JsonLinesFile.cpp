/*
 * Appends time-stamped JSON lines to one file, which is opened by the first Append and not at
 * construction. One mutex covers opening, writing and the failure flag, and the first failure ends
 * writing for the object's lifetime.
 */
#include "platform/analytics/JsonLinesFile.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/DateTime.h"

JsonLinesFile::JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

bool JsonLinesFile::failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

std::string JsonLinesFile::TimeStamp() {
  const DateTime now = DateTime::UtcNow();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second(), now.Millisecond());
  return text;
}

void JsonLinesFile::Append(const nlohmann::ordered_json& fields) {
  std::lock_guard lock(mutex_);
  if (failed_) return;
  if (!opened_) {
    opened_ = true;
    const auto path = DataFolder::File(fileName_);
    if (!path) return Fail("not a valid file name");
    out_.open(*path, std::ios::app);
    if (!out_) return Fail(std::strerror(errno));
  }
  nlohmann::ordered_json line = {{"time", TimeStamp()}};
  // Merged after the stamp, so the time stays first; a "time" key among the fields would replace
  // its value.
  line.update(fields);
  out_ << line.dump() << '\n';
  out_.flush();
  if (!out_) Fail("write failed");
}

// Runs with mutex_ already held by Append, so it must not lock it again: std::mutex is not
// recursive.
void JsonLinesFile::Fail(const std::string& reason) {
  failed_ = true;
  Log::Error("Analytics file \"" + (DataFolder::Path() / fileName_).string() + "\" cannot be written (" + reason +
             "): analytics lines are no longer saved");
}
