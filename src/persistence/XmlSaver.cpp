#include "persistence/XmlSaver.h"

#include "helpers/DateConverter.h"
#include "persistence/LocalSave.h"
#include "persistence/ProfileXml.h"
#include "persistence/XmlLoader.h"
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
  isSaving = true;
  SetLastPlayedToNow();
  SaveLocal();
  isSaving = false;
  pendingSave_ = {};
}

void XmlSaver::SaveLocal() {
  // While the save dialogue is open no profile is loaded, and nothing may be written.
  if (const auto& profile = XmlLoader::profile()) LocalSave::Write(*profile);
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
