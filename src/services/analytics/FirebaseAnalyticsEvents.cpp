/*
 * Sends an event under its name plus suffix and, in a first run, also as a numbered step.
 * LogDependentEvent and LogIndependentEvent meet in LogEvent, which lets LogFirstTimeStep send the
 * numbered event before it sends the regular one. The numbering lives in static fields, so it
 * outlasts a single instance and lasts until the registered reset restores it.
 */
#include "services/analytics/FirebaseAnalyticsEvents.h"

#include <exception>

#include "services/analytics/AnalitycsLogger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/storage/Preferences.h"

namespace ZEK::FirebaseAnalytics {

namespace {
const bool kReset = StaticReset::Add([] {
  FirebaseAnalyticsEvents::Instance = nullptr;
  FirebaseAnalyticsEvents::CanInvokeEvents = true;
  FirebaseAnalyticsEvents::FirstTimeExperience = true;
  FirebaseAnalyticsEvents::step = 1;
  FirebaseAnalyticsEvents::lastStep = 1;
  FirebaseAnalyticsEvents::stepIndex.clear();
  FirebaseAnalyticsEvents::isLoggingPaused = false;
});
}  // namespace

bool FirebaseAnalyticsEvents::IsGameFirstTimeOpened() { return Preferences::GetInt(kFirstTimeOpenedKey, 0) == 0; }

void FirebaseAnalyticsEvents::SetIsGameFirstTimeOpened(bool value) {
  Preferences::SetInt(kFirstTimeOpenedKey, value ? 0 : 1);
}

void FirebaseAnalyticsEvents::Awake() {
  // A duplicate must leave before the preference is written: it would find the key the first
  // instance just stored and end the first run early.
  if (!ClaimInstance(Instance, *this, DuplicateGoes::Object)) return;
  // The very first run finds no preference and stores 0; every later run finds it and stores 1. A
  // damaged preferences file lost the key of a returning player, who is not new for it.
  SetIsGameFirstTimeOpened(!Preferences::HasKey(kFirstTimeOpenedKey) && !Preferences::FoundDamaged());
}

void FirebaseAnalyticsEvents::OnApplicationQuit() {
  if (Instance == this) SetIsGameFirstTimeOpened(false);
}

void FirebaseAnalyticsEvents::OnDestroy() {
  ReleaseInstance(Instance, *this);
}

void FirebaseAnalyticsEvents::LogDependentEvent(std::string_view eventName, LogType logType, Suffix suf,
                                                bool saveStep) {
  if (CanInvokeEvents && !eventName.empty()) LogEvent(eventName, logType, suf, saveStep);
}

void FirebaseAnalyticsEvents::LogIndependentEvent(std::string_view eventName, LogType logType, Suffix suf,
                                                  bool saveStep) {
  LogEvent(eventName, logType, suf, saveStep);
}

void FirebaseAnalyticsEvents::LogEvent(std::string_view eventName, LogType logType, Suffix suf, bool saveStep) {
  const std::string name = std::string(eventName) + std::string(SuffixText(suf));
  try {
    if (logType != LogType::RegularOnly && FirstTimeExperience && IsGameFirstTimeOpened())
      LogFirstTimeStep(name, saveStep);
    // An FtuOnly event stops here even when no first-time step was sent for it.
    if (logType == LogType::FtuOnly) return;
    AnalitycsLogger::Log(name);
  } catch (const std::exception& failure) {
    Log::Error("Firebase event: " + name + "\n" + failure.what());
  } catch (...) {
    Log::Error("Firebase event: " + name + "\nunknown failure");
  }
}

void FirebaseAnalyticsEvents::LogFirstTimeStep(const std::string& name, bool saveStep) {
  // Example from a fresh start, all saved: "a" takes 1, "b" takes 2, then "a" again finds 1 and
  // pauses the funnel; a new "c" resumes it at lastStep, 3.
  const auto found = stepIndex.find(name);
  if (found == stepIndex.end()) {
    if (saveStep) {
      step = lastStep;
      isLoggingPaused = false;
      stepIndex.emplace(name, step);
    }
  } else {
    step = found->second;
    if (saveStep) isLoggingPaused = true;
  }
  // A reused number is below lastStep and leaves it alone, so the next new saved event still gets
  // an unused number.
  if (step >= lastStep) lastStep = step + 1;
  const bool canRepeat = Instance && Instance->canRepeatEvents;
  // A silenced event still uses up its number, so unsaved events after it count on from the
  // replayed step.
  if (!canRepeat && isLoggingPaused) {
    ++step;
    return;
  }
  AnalitycsLogger::Log("ftu_step_" + std::to_string(step) + "_" + name);
  ++step;
}

}  // namespace ZEK::FirebaseAnalytics
