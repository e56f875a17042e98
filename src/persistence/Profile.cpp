/*
 * Compares, copies and repairs profile records. Comparison walks VisitMembers over two records at
 * once and picks an overload of Same by the member's type, so a member added to that list is
 * compared without a change here. The star lists are shared pointers, which is why comparing and
 * copying treat them apart from the plain members. Repair works in place and mends the star lists
 * first, because the bound for LevelReached is computed from them.
 */
#include "persistence/Profile.h"

#include "platform/core/PrintableText.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// Without this overload the template below would compare the two pointers, and a clone with star
// lists would never equal its source.
bool Same(const Profile::StarList& a, const Profile::StarList& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}
template <class T>
bool Same(const T& a, const T& b) {
  return a == b;
}

Profile::StarList CopyList(const Profile::StarList& list) {
  return list ? std::make_shared<std::vector<bool>>(*list) : nullptr;
}

std::size_t Length(const Profile::StarList& list) { return list ? list->size() : 0; }

}  // namespace

std::vector<std::string> Profile::Differences(const Profile& other) const {
  std::vector<std::string> names;
  VisitMembers([&](const char* name, const auto& mine, const auto& theirs) {
    if (!Same(mine, theirs)) names.emplace_back(name);
  }, *this, other);
  return names;
}

bool Profile::operator==(const Profile& other) const { return Differences(other).empty(); }

Profile Profile::Clone() const {
  // This copy still shares the three lists with the source, so a star set in one would show in the
  // other until each list is replaced.
  Profile copy = *this;
  copy.Star1InLevels = CopyList(Star1InLevels);
  copy.Star2InLevels = CopyList(Star2InLevels);
  copy.Star3InLevels = CopyList(Star3InLevels);
  return copy;
}

std::size_t Profile::StarLevels() const {
  return std::min({Length(Star1InLevels), Length(Star2InLevels), Length(Star3InLevels)});
}

std::vector<std::string> Profile::ClampImpossibleValues() {
  std::vector<std::string> changes;
  for (auto [name, list] : {std::pair{"Star1InLevels", &Star1InLevels}, std::pair{"Star2InLevels", &Star2InLevels},
                            std::pair{"Star3InLevels", &Star3InLevels}}) {
    if (!*list) {
      *list = std::make_shared<std::vector<bool>>();
      changes.push_back(std::string(name) + " missing -> empty list");
    } else if (LevelCount > 0 && (*list)->size() > LevelCount) {
      changes.push_back(std::string(name) + " " + std::to_string((*list)->size()) + " entries -> " +
                        std::to_string(LevelCount) + " (the levels there are)");
      (*list)->resize(LevelCount);
    }
  }
  for (auto [name, level] : {std::pair{"SettingsInfo.SoundLevel", &SettingsInfo.SoundLevel},
                             std::pair{"SettingsInfo.MusicLevel", &SettingsInfo.MusicLevel}}) {
    // NaN is caught first because comparisons with it are false, so std::clamp would hand it back
    // unchanged.
    const float fixed = std::isnan(*level) ? 1.0f : std::clamp(*level, 0.0f, 1.0f);
    // A NaN equals nothing, so its replacement always gets past this line and is recorded.
    if (fixed == *level) continue;
    changes.push_back(std::string(name) + " " + std::to_string(*level) + " -> " + std::to_string(fixed));
    *level = fixed;
  }
  if (Email && (Email->size() > kMaxEmailBytes || !PrintableText::IsValidUtf8(*Email))) {
    changes.push_back("Email " + PrintableText::Quoted(*Email, 40) + " (" + std::to_string(Email->size()) +
                      " bytes, not an e-mail) -> \"empty\"");
    Email = "empty";  // the e-mail of a profile never signed in
  }
  const auto clamp = [&](const char* name, std::int32_t& value, std::int64_t low, std::int64_t high) {
    const std::int64_t fixed = std::clamp<std::int64_t>(value, low, high);
    if (fixed == value) return;
    changes.push_back(std::string(name) + " " + std::to_string(value) + " -> " + std::to_string(fixed));
    value = static_cast<std::int32_t>(fixed);
  };
  constexpr std::int64_t kAny = INT32_MAX;
  // The price tables: the barracks and the archer tower have two levels to buy, the others one.
  clamp("GoldMineLevel", GoldMineLevel, 0, 1);
  clamp("CrystalMineLevel", CrystalMineLevel, 0, 1);
  clamp("BarracsLevel", BarracsLevel, 0, 2);
  clamp("ArcherTowerLevel", ArcherTowerLevel, 0, 2);
  clamp("HeroTowerLevel", HeroTowerLevel, 0, 1);
  clamp("MageTowerLevel", MageTowerLevel, 0, 1);
  clamp("Coins", Coins, 0, kAny);
  clamp("Crystals", Crystals, 0, kAny);
  clamp("SpentStars", SpentStars, 0, kAny);
  // A won level always has its star entries, so the next level to win is at most one past them, and
  // never past the last level there is.
  std::int64_t highest = static_cast<std::int64_t>(StarLevels()) + 1;
  if (LevelCount > 0) highest = std::min<std::int64_t>(highest, static_cast<std::int64_t>(LevelCount));
  // Lists of 4 entries give 4 + 1 = 5. With a LevelCount of 4 the bound drops to 4 and a
  // LevelReached of 9 becomes 4; with a LevelCount of 0 it becomes 5.
  clamp("LevelReached", LevelReached, 0, highest);
  return changes;
}
