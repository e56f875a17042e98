/*
 * Appends log lines to one process-wide list and optionally echoes them to stderr. The level
 * methods all go through Write, which holds the mutex across both the append and the print, so the
 * two outputs keep the same order. Turning the echo off stops only the printing; the list still
 * grows until ClearLines.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {
std::vector<Log::Line>& Store() {
  static std::vector<Log::Line> lines;
  return lines;
}
// Lines may come from worker threads (an SDK's completion callback); writes take turns.
std::mutex& WriteMutex() {
  static std::mutex mutex;
  return mutex;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
}  // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
  std::lock_guard lock(WriteMutex());
  Store().push_back({level, std::string(text)});
  if (Echo()) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // The view need not end in a null byte, so its length is passed as the precision, which printf
    // requires to be an int.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
}

const std::vector<Log::Line>& Log::Lines() { return Store(); }

std::vector<std::string> Log::Texts() {
  std::vector<std::string> texts;
  texts.reserve(Store().size());
  for (const auto& l : Store()) texts.push_back(l.text);
  return texts;
}

bool Log::Contains(std::string_view text) {
  // Matches a whole line, not a part: "pause" does not find "pause menu".
  return std::any_of(Store().begin(), Store().end(), [&](const Line& l) { return l.text == text; });
}

void Log::ClearLines() { Store().clear(); }
void Log::SetEcho(bool echo) { Echo() = echo; }
