#include "persistence/SaveDialogue.h"

#include "persistence/XmlLoader.h"

std::string SaveDialogue::CopyText(const char* where, const Profile& copy) {
  // LevelReached is the 0-based next level to win; players count levels from 1.
  return std::string(where) + "\nLast played: " + copy.LastPlayed.value_or("never") + "\nLevel " +
         std::to_string(copy.LevelReached + 1);
}

void SaveDialogue::Start() { subscription_ = XmlLoader::_saveChoiceNeeded.Subscribe([this] { Open(); }); }

void SaveDialogue::OnDestroy() {
  if (subscription_) XmlLoader::_saveChoiceNeeded.Unsubscribe(subscription_);
}

void SaveDialogue::Open() {
  // With one copy missing there is nothing to choose; the game must not wait for an answer.
  if (!XmlLoader::cloudProfile) return XmlLoader::Instance->SelectLocalSave();
  if (!XmlLoader::localProfile) return XmlLoader::Instance->SelectCloudSave();
  localCopyText_ = CopyText("This device", *XmlLoader::localProfile);
  cloudCopyText_ = CopyText("Cloud", *XmlLoader::cloudProfile);
  open_ = true;
}

void SaveDialogue::Close() { open_ = false; }

void SaveDialogue::KeepLocalCopy() {
  if (!open_ || !XmlLoader::Instance) return;
  Close();
  XmlLoader::Instance->SelectLocalSave();
}

void SaveDialogue::KeepCloudCopy() {
  if (!open_ || !XmlLoader::Instance) return;
  Close();
  XmlLoader::Instance->SelectCloudSave();
}
