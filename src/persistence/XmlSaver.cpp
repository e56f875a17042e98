#include "persistence/XmlSaver.h"

#include "helpers/DateConverter.h"
#include "persistence/LocalSave.h"
#include "persistence/ProfileXml.h"
#include "persistence/XmlLoader.h"
#include "persistence/iCloudSave.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/storage/AtomicFile.h"

namespace {
const bool kReset = StaticReset::Add([] {
  XmlSaver::Instance = nullptr;
  XmlSaver::isSaving = false;
  XmlSaver::TestBuild = false;
  XmlSaver::lastFailure.clear();
});
}  // namespace

void XmlSaver::Awake() {
  if (!ClaimInstance(Instance, *this, DuplicateGoes::Object)) return;
}

void XmlSaver::OnDestroy() {
  ReleaseInstance(Instance, *this);
}

void XmlSaver::Save() {
  if (!XmlLoader::Instance || !XmlLoader::Instance->FinishedLoading()) return;
  if (pendingSave_ && IsRoutineRunning(pendingSave_)) return;
  pendingSave_ = StartRoutine(WaitForSave());
}

Routine XmlSaver::WaitForSave() {
  // Every wait resumes on a later frame, so all requests of this frame are served by this one write.
  co_await WaitWhile([] { return isSaving; });
  pendingSave_ = {};
  WriteSave();
}

void XmlSaver::WriteSave() {
  isSaving = true;
  SetLastPlayedToNow();
  const bool written = SaveLocal();
  isSaving = false;
  // Only a profile that is safe on the device goes to the cloud: the upload then never holds progress
  // the device could lose.
  if (written && XmlLoader::profile() && XmlLoader::cloud) XmlLoader::cloud->QueueUpload();
}

bool XmlSaver::FlushPendingSave() {
  if (!pendingSave_ || !IsRoutineRunning(pendingSave_)) return true;
  StopRoutine(pendingSave_);
  pendingSave_ = {};
  WriteSave();
  return lastFailure.empty();
}

bool XmlSaver::SaveLocal() {
  // While the save dialogue is open no profile is loaded, and nothing may be written.
  const auto& profile = XmlLoader::profile();
  if (!profile) return false;
  std::string why;
  if (!LocalSave::Write(*profile, &why)) {
    // The request is not queued again: the next change asks for a save and tries anew.
    ReportFailure(why);
    return false;
  }
  if (!lastFailure.empty()) {
    lastFailure.clear();
    Log::Info("ZEK: Saving works again");
    _saveRecovered.Invoke();
  }
  return true;
}

void XmlSaver::ReportFailure(const std::string& why) {
  if (lastFailure != why) Log::Error("ZEK: The progress could not be saved: " + why);
  lastFailure = why;
  _saveFailed.Invoke();
}

void XmlSaver::SetLastPlayedToNow() {
  if (const auto& profile = XmlLoader::profile()) profile->LastPlayed = DateConverter::GetNowString();
}

void XmlSaver::CreateProfile(const std::string& /*emailAdress*/) { Save(); }

void XmlSaver::DeleteLocalSave() {
  if (!LocalSave::Delete()) Log::Info("Save doesn't exist.");
}

Profile XmlSaver::CreateEmptyProfile(const std::string& email) {
  Log::Info("ZEK: Creating empty profile");
  Profile p;
  p.SettingsInfo = XmlPlayerSettings{.Sound = true, .SoundLevel = 1.0f, .Music = true, .MusicLevel = 1.0f};
  p.Star1InLevels = std::make_shared<std::vector<bool>>(1, false);
  p.Star2InLevels = std::make_shared<std::vector<bool>>(1, false);
  p.Star3InLevels = std::make_shared<std::vector<bool>>(1, false);
  p.TimeToUnlockBarracs = DateTime::Now();
  p.TimeToUnlockArcherTower = DateTime::Now();
  p.Coins = 150;
  p.Crystals = TestBuild ? 100 : 1;
  p.FirstLoad = true;
  p.Email = email;
  p.LastPlayed = DateConverter::GetNowString();
  return p;
}

std::optional<std::filesystem::path> XmlSaver::SerializeObject(const std::filesystem::path& path,
                                                               const Profile& profile, std::string& error) {
  if (!AtomicFile::Write(path, ProfileXml::Write(profile))) {
    error = "could not write the XML profile to '" + path.string() + "' (the log names the reason)";
    return std::nullopt;
  }
  return path;
}
