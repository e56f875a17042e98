/*
 * Gathers the battle's tunables and the phone and tablet levels into one object, then turns them
 * into named templates in a World. Load builds the object or returns errors, UseLevelFile can swap
 * one level for a file from disk, and RegisterTemplates hands over whatever the lists hold at that
 * moment. A swap therefore has to come before registration. Levels are addressed by device and
 * zero-based index, and the template names are derived from the same pair.
 */
#include "content/BattleContent.h"

#include "content/BattleTemplates.h"
#include "content/LevelValidator.h"
#include "content/TutorialMessagesView.h"
#include "platform/core/World.h"

ContentResult<BattleContent> BattleContent::Load() {
  ContentResult<BattleContent> result;
  auto tunables = Tunables::Load(Tunables::DefaultPath());
  if (!tunables.ok()) {
    result.errors = tunables.errors;
    return result;
  }
  const LevelCatalog catalog;
  // Both devices are loaded before either is checked, so one run reports the errors of both.
  auto phone = catalog.LoadDevice(ENUM_Device_Type::Phone);
  auto tablet = catalog.LoadDevice(ENUM_Device_Type::Tablet);
  if (!phone.ok() || !tablet.ok()) {
    result.errors = phone.errors;
    result.errors.insert(result.errors.end(), tablet.errors.begin(), tablet.errors.end());
    return result;
  }
  // The level lists are moved out, so phone and tablet must not be read after this line.
  result.value = BattleContent{*tunables.value, std::move(*phone.value), std::move(*tablet.value)};
  return result;
}

const LevelCatalog::DeviceLevels& BattleContent::Levels(ENUM_Device_Type device) const {
  return device == ENUM_Device_Type::Phone ? phone : tablet;
}

// A tutorial index of 0 or more replaces that tutorial; a negative one replaces the first regular
// level. The file is validated under the matching rules before anything is touched, so on failure
// the current levels stay as they were.
ContentResult<bool> BattleContent::UseLevelFile(ENUM_Device_Type device, const std::filesystem::path& path, int tutorial) {
  ContentResult<bool> result;
  const auto kind = tutorial >= 0 ? LevelValidator::Kind::Tutorial : LevelValidator::Kind::Regular;
  auto loaded = LevelValidator(device, kind).Load(path);
  if (!loaded.ok()) {
    result.errors = loaded.errors;
    return result;
  }
  auto& levels = device == ENUM_Device_Type::Phone ? phone : tablet;
  if (tutorial >= 0) {
    // A tutorial can be replaced but not added: with three loaded, 0 to 2 are accepted and 3 is an
    // error.
    if (tutorial >= static_cast<int>(levels.tutorial.size())) {
      result.errors.push_back({path.string(), "", "there is no tutorial " + std::to_string(tutorial) + " to play it as (" +
                                                        std::to_string(levels.tutorial.size()) + " are shipped)"});
      return result;
    }
    levels.tutorial[static_cast<std::size_t>(tutorial)] = std::move(*loaded.value);
  } else if (levels.regular.empty()) {
    levels.regular.push_back(std::move(*loaded.value));
  } else {
    levels.regular.front() = std::move(*loaded.value);
  }
  result.value = true;
  return result;
}

// Indexes start at 0 but names at 1, so phone level 0 becomes "Phone level 1". Code that looks a
// template up should build its name here to stay in step with RegisterTemplates.
std::string BattleContent::LevelTemplate(ENUM_Device_Type device, int levelNo) {
  return std::string(device == ENUM_Device_Type::Phone ? "Phone level " : "Tablet level ") + std::to_string(levelNo + 1);
}

std::string BattleContent::TutorialTemplate(ENUM_Device_Type device, int tutNo) {
  return std::string(device == ENUM_Device_Type::Phone ? "Phone tutorial " : "Tablet tutorial ") + std::to_string(tutNo + 1);
}

void BattleContent::RegisterTemplates(World& world) const {
  BattleTemplates::Register(world, tunables);
  for (const ENUM_Device_Type device : {ENUM_Device_Type::Phone, ENUM_Device_Type::Tablet}) {
    const auto& levels = Levels(device);
    for (std::size_t i = 0; i < levels.regular.size(); ++i)
      BattleTemplates::RegisterLevel(world, LevelTemplate(device, static_cast<int>(i)), levels.regular[i], tunables);
    for (std::size_t i = 0; i < levels.tutorial.size(); ++i) {
      const int tutNo = static_cast<int>(i);
      // The callback captures the number and device by value, so it does not depend on the loop's
      // variables when it runs.
      BattleTemplates::RegisterLevel(world, TutorialTemplate(device, tutNo), levels.tutorial[i], tunables,
                                     [tutNo, device](GameObject& root) { TutorialMessagesView::Build(root, tutNo, device); });
    }
  }
}
