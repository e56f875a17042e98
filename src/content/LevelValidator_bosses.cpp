// Reading a level's bosses: the troll's place, health and the values that pace and shape its attacks.
#include <cmath>

#include "content/LevelValidator.h"

namespace {

// Only a coarse bound for bosses and spawn points. Whether a position really lies on a screen is
// decided by the layout checks, which work from the camera view.
constexpr double kCoordinateLimit = 1000.0;
constexpr int kMaxHealth = 9999;
constexpr int kMaxAttacks = 20;
constexpr double kMaxCooldown = 60.0;
constexpr int kMaxGremlins = 20;
constexpr std::size_t kMaxSpawners = 6;
constexpr double kMaxThrowSpeed = 20.0;
constexpr double kMaxBigSize = 4.0;
// Level units around the boss (hit zone) and around the marked tower base (danger zone).
constexpr double kMaxZoneOffset = 4.0;
constexpr double kMaxZoneRadius = 4.0;
constexpr double kMaxOutline = 2.5;
constexpr std::size_t kMinOutlinePoints = 3;
constexpr std::size_t kMaxOutlinePoints = 8;  // the physics engine's limit for one convex shape

// Twice the area of the outline taken in the order given (shoelace); the collider uses the outline's
// convex hull, whose area is at least this.
double OutlineArea(const std::vector<LevelFile::PointEntry>& points) {
  // The index wraps with the modulo, so the last point is joined to the first and the caller need
  // not repeat it. An empty list never enters the loop and gives 0.
  double twice = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& a = points[i];
    const auto& b = points[(i + 1) % points.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  // The absolute value makes clockwise and counter-clockwise outlines equal. For the unit square
  // (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, so the sum is 2 and the result 1.
  return std::abs(twice) * 0.5;
}

// Reads an array of {x, y} objects with both coordinates held within -limit to limit. An absent
// key gives an empty list without a message from here, so a caller that needs points must test the
// size itself.
std::vector<LevelFile::PointEntry> ReadPoints(JsonReader& reader, const JsonReader::Json& object, const std::string& path,
                                              const char* key, double limit) {
  std::vector<LevelFile::PointEntry> points;
  if (!object.contains(key)) return points;
  const std::string field = JsonReader::Field(path, key);
  if (!reader.ExpectArray(object[key], field)) return points;
  for (std::size_t i = 0; i < object[key].size(); ++i) {
    const auto& value = object[key][i];
    const std::string at = JsonReader::Element(field, i);
    LevelFile::PointEntry point;
    if (reader.ExpectObject(value, at, {"x", "y"})) {
      if (auto x = reader.Number(value, at, "x", -limit, limit)) point.x = static_cast<float>(*x);
      if (auto y = reader.Number(value, at, "y", -limit, limit)) point.y = static_cast<float>(*y);
    }
    // A faulty point is still added, with its default coordinates, so indices and the count match
    // the file: three entries with a bad second one still count as three.
    points.push_back(point);
  }
  return points;
}

}  // namespace

// Reads each field on its own: a value the reader refuses leaves the entry's default in place and
// reading goes on, so one pass can report several faults. The entry is added to the level on every
// path, faulty or not.
void LevelValidator::ReadBoss(JsonReader& reader, const Json& value, const std::string& path, LevelFile& level) const {
  LevelFile::BossEntry boss;
  const bool object = reader.ExpectObject(
      value, path,
      {"x", "y", "health", "StartAttack", "NumberOfLightAttacks", "LightAttackCooldown", "HeavyAttackCooldown",
       "NumberOfGremlinsToSpawn", "spawners", "throwSpeed", "bigSize", "hitZone", "dangerZone"});
  if (!object) {
    // A placeholder keeps later bosses at their own index, which the layout checks use to build
    // paths such as bosses[1].
    level.bosses.push_back(boss);
    return;
  }
  if (auto x = reader.Number(value, path, "x", -kCoordinateLimit, kCoordinateLimit)) boss.x = static_cast<float>(*x);
  if (auto y = reader.Number(value, path, "y", -kCoordinateLimit, kCoordinateLimit)) boss.y = static_cast<float>(*y);
  if (auto health = reader.Integer(value, path, "health", 1, kMaxHealth)) boss.health = *health;
  const auto& names = LevelFile::kAttackNames;
  if (auto attack = reader.Choice(value, path, "StartAttack", {names[0], names[1], names[2]})) {
    // The level stores the attack as its index in kAttackNames, so the chosen name is turned back
    // into 0, 1 or 2. Reordering that table changes what a stored number means.
    for (int i = 0; i < 3; ++i)
      if (*attack == names[i]) boss.StartAttack = i;
  }
  if (auto n = reader.Integer(value, path, "NumberOfLightAttacks", 0, kMaxAttacks)) boss.NumberOfLightAttacks = *n;
  if (auto s = reader.Number(value, path, "LightAttackCooldown", 0.0, kMaxCooldown))
    boss.LightAttackCooldown = static_cast<float>(*s);
  if (auto s = reader.Number(value, path, "HeavyAttackCooldown", 0.0, kMaxCooldown))
    boss.HeavyAttackCooldown = static_cast<float>(*s);
  if (auto n = reader.Integer(value, path, "NumberOfGremlinsToSpawn", 0, kMaxGremlins)) boss.NumberOfGremlinsToSpawn = *n;
  boss.spawners = ReadPoints(reader, value, path, "spawners", kCoordinateLimit);
  if (boss.spawners.size() > kMaxSpawners) {
    reader.Fail(JsonReader::Field(path, "spawners"),
                "at most " + std::to_string(kMaxSpawners) + " spawn points, found " + std::to_string(boss.spawners.size()));
  }
  if (auto speed = reader.Number(value, path, "throwSpeed", 0.0, kMaxThrowSpeed)) {
    // The range given to the reader starts at 0, so zero itself needs this separate test and its
    // own message.
    if (*speed <= 0.0) {
      reader.Fail(JsonReader::Field(path, "throwSpeed"), "must be above 0: the boulder's flight time is divided by it");
    } else {
      boss.throwSpeed = static_cast<float>(*speed);
    }
  }
  if (auto size = reader.Number(value, path, "bigSize", 1.0, kMaxBigSize)) boss.bigSize = static_cast<float>(*size);
  const std::string hitZone = JsonReader::Field(path, "hitZone");
  if (value.contains("hitZone") && reader.ExpectObject(value["hitZone"], hitZone, {"x", "y", "radius"})) {
    // Reached only when the key is present and holds an object; otherwise the zone keeps its
    // default centre and radius.
    const Json& zone = value["hitZone"];
    if (auto x = reader.Number(zone, hitZone, "x", -kMaxZoneOffset, kMaxZoneOffset)) boss.hitZone.x = static_cast<float>(*x);
    if (auto y = reader.Number(zone, hitZone, "y", -kMaxZoneOffset, kMaxZoneOffset)) boss.hitZone.y = static_cast<float>(*y);
    if (auto r = reader.Number(zone, hitZone, "radius", 0.1, kMaxZoneRadius)) boss.hitZoneRadius = static_cast<float>(*r);
  }
  boss.dangerZone = ReadPoints(reader, value, path, "dangerZone", kMaxOutline);
  const std::string outline = JsonReader::Field(path, "dangerZone");
  if (value.contains("dangerZone") && value["dangerZone"].is_array()) {
    // Runs only on a real array, since ReadPoints has already handled a wrong type. The count
    // comes first: two points fail here and their area is never measured.
    if (boss.dangerZone.size() < kMinOutlinePoints || boss.dangerZone.size() > kMaxOutlinePoints) {
      reader.Fail(outline, "an outline of 3 to 8 points, found " + std::to_string(boss.dangerZone.size()));
    } else if (OutlineArea(boss.dangerZone) < 0.01) {
      // Besides points on one line, this catches a crossed outline whose halves cancel: (0,0),
      // (1,1), (1,0), (0,1) sums to 0.
      reader.Fail(outline, "the outline encloses no area: give its points around the marked tower's base");
    }
  }
  level.bosses.push_back(boss);
}
