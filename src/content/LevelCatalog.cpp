/*
 * Finds level files by device and number, loads them through LevelValidator and gathers their
 * faults. Regular levels are counted as an unbroken run from level_01.json, and both loading and
 * checking rest on that count, so a gap hides the files after it; CheckFolder looks for such
 * leftovers. LoadDevice hands over a device's levels only when no error was recorded, while Check
 * goes through both devices and the tunables, prints the outcome for each file and returns 0 or 1.
 */
#include "content/LevelCatalog.h"

#include <cstdio>
#include <optional>
#include <set>
#include <system_error>

#include "content/AssetDir.h"
#include "content/LevelValidator.h"
#include "content/Tunables.h"

namespace {

using Device = ENUM_Device_Type;
// Check relies on this order: counts[0] is the phone's and counts[1] the tablet's.
constexpr Device kDevices[] = {Device::Phone, Device::Tablet};

std::string LevelFileName(int number) {
  char name[32];
  // Pads to at least two digits: 7 gives level_07.json and 100 gives level_100.json.
  std::snprintf(name, sizeof name, "level_%02d.json", number);
  return name;
}

// The number of a file named level_NN.json (two or three digits), or nothing for any other name.
std::optional<int> LevelNumberOf(const std::string& name) {
  const std::string prefix = "level_";
  const std::string suffix = ".json";
  // The length test makes sure that prefix and suffix cannot overlap and that at least one
  // character lies between them.
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::nullopt;
  }
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Three digits at most also keeps the stoi below within the range of an int.
  if (digits.size() < 2 || digits.size() > 3) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(digits);
}

bool IsTutorialFileName(const std::string& name) {
  for (int n = 1; n <= LevelCatalog::kTutorialCount; ++n) {
    if (name == "tutorial_" + std::to_string(n) + ".json") return true;
  }
  return false;
}

void Report(std::ostream& out, const std::string& file, const std::vector<ContentError>& errors,
            const std::string& summary, int& bad) {
  if (errors.empty()) {
    out << "ok    " << file << " (" << summary << ")\n";
    return;
  }
  // Goes up once per call, however many errors are listed.
  ++bad;
  out << "FAULT " << file << "\n";
  for (const ContentError& error : errors) out << "      " << error.Text() << "\n";
}

std::string Summary(const LevelFile& level) {
  std::string text = std::to_string(level.towers.size()) + " towers, " + std::to_string(level.obstacles.size()) + " obstacles";
  if (!level.bosses.empty()) text += ", " + std::to_string(level.bosses.size()) + (level.bosses.size() == 1 ? " boss" : " bosses");
  return text;
}

}  // namespace

LevelCatalog::LevelCatalog(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

std::filesystem::path LevelCatalog::DefaultAssetDir() { return AssetDir::Find(); }

std::filesystem::path LevelCatalog::DeviceFolder(Device device) const {
  return assetDir_ / "levels" / LevelScreen::FolderName(device);
}

std::filesystem::path LevelCatalog::RegularLevelFile(Device device, int levelNo) const {
  // Level numbers start at 0 in code and at 1 in file names: levelNo 0 is level_01.json.
  return DeviceFolder(device) / LevelFileName(levelNo + 1);
}

std::filesystem::path LevelCatalog::TutorialLevelFile(Device device, int tutNo) const {
  return DeviceFolder(device) / ("tutorial_" + std::to_string(tutNo + 1) + ".json");
}

int LevelCatalog::RegularLevelCount(Device device) const {
  // Stops at the first missing file: with levels 01, 02 and 04 the count is 2, which is also the
  // levelNo of the missing 03. A failed lookup counts as missing, since the error code keeps it
  // from throwing.
  int count = 0;
  std::error_code error;
  while (std::filesystem::is_regular_file(RegularLevelFile(device, count), error)) ++count;
  return count;
}

ContentResult<LevelCatalog::DeviceLevels> LevelCatalog::LoadDevice(Device device) const {
  ContentResult<DeviceLevels> result;
  DeviceLevels levels;
  // A level that fails is left out, which shifts the places of those after it, but the lists are
  // handed over only when no error was recorded.
  auto take = [&](const ContentResult<LevelFile>& loaded, std::vector<LevelFile>& into) {
    if (loaded.ok()) into.push_back(*loaded.value);
    result.errors.insert(result.errors.end(), loaded.errors.begin(), loaded.errors.end());
  };
  const LevelValidator regular(device, LevelValidator::Kind::Regular);
  const int count = RegularLevelCount(device);
  // With no regular levels the loop below runs zero times, so their absence has to be recorded
  // here.
  if (count == 0) {
    result.errors.push_back(ContentError{RegularLevelFile(device, 0).string(), "", "missing: a device needs level 1"});
  }
  for (int n = 0; n < count; ++n) take(regular.Load(RegularLevelFile(device, n)), levels.regular);
  const LevelValidator tutorial(device, LevelValidator::Kind::Tutorial);
  for (int n = 0; n < kTutorialCount; ++n) take(tutorial.Load(TutorialLevelFile(device, n)), levels.tutorial);
  if (result.errors.empty()) result.value = std::move(levels);
  return result;
}

std::vector<ContentError> LevelCatalog::CheckFolder(Device device) const {
  std::vector<ContentError> errors;
  const std::filesystem::path folder = DeviceFolder(device);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    errors.push_back(ContentError{folder.string(), "", "missing level folder"});
    return errors;
  }
  // Every file must be one the game loads; anything else is a misnamed level that would be ignored.
  const int count = RegularLevelCount(device);
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (const std::optional<int> number = LevelNumberOf(name)) {
      // The name is rebuilt from the number to catch extra zeros: level_007.json gives 7, whose
      // file is level_07.json. With a count of 2, level_04.json lies beyond the count and is
      // reported, naming level_03.json as missing.
      if (LevelFileName(*number) != name || *number > count) {
        errors.push_back(ContentError{entry.path().string(), "",
                                      "not loaded: level files are numbered level_01.json, level_02.json … without "
                                      "gaps, and " + LevelFileName(count + 1) + " is missing"});
      }
    } else if (!IsTutorialFileName(name)) {
      errors.push_back(ContentError{entry.path().string(), "",
                                    "not a level file name (level_NN.json or tutorial_1.json … tutorial_3.json)"});
    }
  }
  return errors;
}

int LevelCatalog::Check(std::ostream& out) const {
  int bad = 0;
  int files = 0;
  std::vector<int> counts;
  for (Device device : kDevices) {
    const LevelValidator regular(device, LevelValidator::Kind::Regular);
    const LevelValidator tutorial(device, LevelValidator::Kind::Tutorial);
    const int count = RegularLevelCount(device);
    counts.push_back(count);
    for (int n = 0; n < count; ++n) {
      const std::filesystem::path file = RegularLevelFile(device, n);
      const ContentResult<LevelFile> loaded = regular.Load(file);
      Report(out, file.string(), loaded.errors, loaded.ok() ? Summary(*loaded.value) : "", bad);
      ++files;
    }
    // The number of tutorials is fixed, so a missing one is still passed to Load, unlike a missing
    // regular level, which ends the count.
    for (int n = 0; n < kTutorialCount; ++n) {
      const std::filesystem::path file = TutorialLevelFile(device, n);
      const ContentResult<LevelFile> loaded = tutorial.Load(file);
      Report(out, file.string(), loaded.errors, loaded.ok() ? Summary(*loaded.value) : "", bad);
      ++files;
    }
    const std::vector<ContentError> folderErrors = CheckFolder(device);
    // Called only when there are errors, as an empty list would print an ok line for the folder.
    if (!folderErrors.empty()) Report(out, DeviceFolder(device).string(), folderErrors, "", bad);
    // CheckFolder finds nothing wrong in an empty folder, so the lack of level 1 is reported here.
    if (count == 0) {
      Report(out, DeviceFolder(device).string(),
             {ContentError{RegularLevelFile(device, 0).string(), "", "missing: a device needs level 1"}}, "", bad);
    }
  }
  // Both devices index their lists by the same level number, so they must hold the same levels.
  if (counts[0] != counts[1]) {
    Report(out, (assetDir_ / "levels").string(),
           {ContentError{(assetDir_ / "levels").string(), "",
                         "the phone folder has " + std::to_string(counts[0]) + " regular levels and the tablet folder " +
                             std::to_string(counts[1]) + "; every level needs a file for each device"}},
           "", bad);
  }
  const std::filesystem::path tunablesFile = assetDir_ / "tunables.json";
  const ContentResult<Tunables> tunables = Tunables::Load(tunablesFile);
  Report(out, tunablesFile.string(), tunables.errors, "tunables", bad);
  ++files;
  out << "checked " << files << " files: " << (bad == 0 ? "all good" : std::to_string(bad) + " with faults") << "\n";
  return bad == 0 ? 0 : 1;
}

int LevelCatalog::CheckLevels(std::ostream& out) { return LevelCatalog().Check(out); }
