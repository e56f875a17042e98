#include "persistence/XmlLoader.h"

#include "helpers/DateConverter.h"
#include "persistence/GameResources.h"
#include "persistence/LocalSave.h"
#include "persistence/XmlSaver.h"
#include "persistence/iCloudSave.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Preferences.h"

namespace {

constexpr float kCloudFetchTimeout = 2.0f;

// An unreadable or missing stamp counts as the oldest possible, so a copy with a real stamp wins.
DateTime LastPlayedOf(const Profile& p, const char* which) {
  if (p.LastPlayed)
    if (const auto parsed = DateConverter::Parse(*p.LastPlayed)) return *parsed;
  Log::Warning(std::string("ZEK: The ") + which + " copy's last-played stamp '" + PrintableText::Of(p.LastPlayed.value_or("")) +
               "' is not a stamp; it counts as the oldest");
  return DateTime();
}

void SaveChoiceMade() { Preferences::SetInt(XmlLoader::kSaveDialoguePreference, 1); }

void RequestSave() {
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
}

}  // namespace

const bool XmlLoader::kReset = StaticReset::Add([] {
  Instance = nullptr;
  profile_ = nullptr;
  localProfile = nullptr;
  cloudProfile = nullptr;
  cloud = nullptr;
});

void XmlLoader::SetProfile(std::shared_ptr<Profile> value) {
  profile_ = std::move(value);
  Log::Info(std::string("_profile set ") + (profile_ ? "Profile" : ""));
}

void XmlLoader::SetFinishedLoading(bool value) {
  if (value) {
    const Profile empty;
    const Profile& p = profile_ ? *profile_ : empty;
    log = "ZEK : Loaded profile: \nEmail:" + p.Email.value_or("") + "\nSpent Stars: " + std::to_string(p.SpentStars) +
          "\nTerms accepted: " + (p.TermsAccepted ? "True" : "False") + "\nLast played: " + p.LastPlayed.value_or("") +
          "\n";
    if (cloud) cloud->SetPlayer(p.Email.value_or(""));
  }
  finishedLoading_ = value;
}

void XmlLoader::Awake() {
  if (!ClaimInstance(Instance, *this, DuplicateGoes::Object)) return;
  finishedLoading_ = false;
}

void XmlLoader::OnDestroy() {
  ReleaseInstance(Instance, *this);
}

std::shared_ptr<Profile> XmlLoader::NewLocalProfile() {
  auto fresh = std::make_shared<Profile>(XmlSaver::CreateEmptyProfile(EMPTY));
  // Written at once, without the save routine: the file must exist before anything else runs.
  LocalSave::Write(*fresh);
  return fresh;
}

void XmlLoader::LoadLocal() {
  // The folder is this game's from the start, not from its first save: a game started later on the
  // same folder is the one that plays without saving.
  if (std::string why; !DataFolderLock::Acquire(why)) {
    Log::Error("ZEK: " + why + "; this game plays without saving");
    XmlSaver::ReportFailure(LocalSave::kFolderInUse);
  }
  const LocalSave::Loaded loaded = LocalSave::Read();
  if (loaded.profile) {
    SetProfile(loaded.profile);
    // A restored backup becomes the file again, so the next save keeps a good backup.
    if (loaded.fromBackup) LocalSave::Write(*loaded.profile);
  } else if (!loaded.anyFound) {
    Log::Info("ZEK: Local data does not exist");
    SetProfile(NewLocalProfile());
  } else {
    Log::Error("ZEK: No readable local save is left; starting a new empty profile (the unreadable files are kept)");
    SetProfile(NewLocalProfile());
  }
  localProfile = profile_;
  SetFinishedLoading(true);
}

void XmlLoader::ChooseSave() {
  if (Preferences::GetInt(kSaveDialoguePreference) != 1) {
    SelectLocalSave();
    Log::Info("OpenSaveDialogue()");
    return;
  }
  std::shared_ptr<Profile> chosen;
  if (!cloudProfile || cloudProfile->Email == EMPTY) {
    chosen = localProfile;
  } else if (!localProfile) {
    chosen = cloudProfile;
  } else {
    const bool cloudOlder = LastPlayedOf(*cloudProfile, "cloud") < LastPlayedOf(*localProfile, "local");
    chosen = cloudOlder ? localProfile : cloudProfile;
  }
  SetProfile(chosen);
  SetFinishedLoading(true);
}

void XmlLoader::SelectLocalSave() {
  cloudProfile = localProfile;
  SetProfile(localProfile);
  SaveChoiceMade();
  SetFinishedLoading(true);
  RequestSave();
}

void XmlLoader::SelectCloudSave() {
  if (!cloudProfile) {
    // Nothing to switch to: choosing a missing copy would leave the game without a profile.
    Log::Warning("ZEK: No cloud copy to select; keeping the local copy");
    SelectLocalSave();
    return;
  }
  localProfile = cloudProfile;
  SetProfile(cloudProfile);
  SaveChoiceMade();
  Log::Info("ReloadSave()");
  SetFinishedLoading(true);
  // The kept copy becomes the game's state at once: what was copied at start-up would otherwise be shown,
  // and written into this profile by the next change. Saving it now keeps it on the device too.
  if (GameResources::Instance && GameResources::Instance->setupFinished) GameResources::Instance->CopyProfile();
  RequestSave();
  _profileReplaced.Invoke();
}

void XmlLoader::FacebookLoggedIn() { StartRoutine(FacebookLoginSaveCheck()); }

Routine XmlLoader::FacebookLoginSaveCheck() {
  if (!cloudProfile) {
    if (cloud) cloud->GetObject();
    co_await WaitForEndOfFrame();
    // Game time: a paused game (time scale 0) waits on.
    float remaining = kCloudFetchTimeout;
    while (!(cloudProfile && !(cloud && cloud->GettingCloudSave())) && remaining > 0.0f) {
      remaining -= Time::deltaTime;
      co_await NextFrame();
    }
    if (!cloudProfile) {
      if (cloud) cloud->AbandonFetch();
      localProfile = profile_;
      cloudProfile = profile_;
      RequestSave();
      SaveChoiceMade();
      co_return;
    }
  }
  Log::Info("OpenSaveDialogue()");
  SetFinishedLoading(false);
  SetProfile(nullptr);
  _saveChoiceNeeded.Invoke();
}

bool XmlLoader::LoadServer(const std::optional<std::string>& data) {
  if (!data) {
    cloudProfile = nullptr;
    return true;
  }
  if (data->size() > Profile::kMaxStoredBytes) {
    cloudProfile = nullptr;
    Log::Error("ZEK: The cloud copy is not a profile: it is " + std::to_string(data->size()) +
               " bytes, larger than any profile");
    return false;
  }
  ProfileXml::Result read = DeserializeObject(*data);
  if (!read.profile) {
    cloudProfile = nullptr;
    Log::Error("ZEK: The cloud copy is not a profile: " + PrintableText::Of(read.error, 300));
    return false;
  }
  for (const std::string& change : read.profile->ClampImpossibleValues())
    Log::Warning("ZEK: cloud copy: impossible value clamped: " + change);
  cloudProfile = std::make_shared<Profile>(std::move(*read.profile));
  return true;
}

void XmlLoader::Load(const std::optional<std::string>& data) {
  Log::Info("Load data");
  if (data) LoadServer(data);
  else LoadLocal();
}

ProfileXml::Result XmlLoader::DeserializeObject(const std::string& text) { return ProfileXml::Read(text); }
