/*
 * Turns the JSON text of the tunables into a Tunables value, or into a list of errors and no
 * value. Parse and Load differ in where the text comes from; both hand the parsed root to Check,
 * which runs one reader function per section over a single shared JsonReader. The section readers
 * store the values that pass their range and go on after a failure, so one run can report several
 * bad fields. A half-filled Tunables can exist while Check runs, but it is given out only if the
 * reader has recorded no failure.
 */
#include "content/Tunables.h"

#include "content/AssetDir.h"
#include "content/JsonReader.h"

#include <algorithm>

namespace {

using Json = JsonReader::Json;

// Prices are paid out of a tower's garrison, which production fills up to the capacity of the level
// the tower is at (20, 30, 40): a price above that could only be paid with reinforcements.
constexpr int kCapacityLevel0 = 20;
constexpr int kCapacityLevel1 = 30;
constexpr int kCapacityLevel2 = 40;
// The unit watchdog looks every 0.5 s and removes a unit that has not reached its next node: a step
// must take less than that.
constexpr double kWatchdogPeriod = 0.5;
// Lower bound for quantities that must be above zero, such as radii, ranges and step times. Fields
// where zero is a usable setting, such as linearDamping or unmovedDistance, take 0.0 as their
// bound instead.
constexpr double kSmallestPositive = 1e-4;

// The upper bound of a price is the capacity of the level at which it is paid. A tw2Cost of 30
// passes and 31 is refused, because the tower paying it holds 30 at most; both sh prices may go up
// to 40, both arc prices only to 20. The section is looked up only after contains has found it, an
// order the other section readers keep too.
void ReadBattle(JsonReader& r, const Json& root, Tunables::Battle& b) {
  const std::string path = "battle";
  if (!root.contains(path) || !r.ExpectObject(root[path], path,
                                              {"towerDistToScale1", "tw1Cost", "tw2Cost", "sh1Cost", "sh2Cost",
                                               "arc1Cost", "arc2Cost"})) {
    return;
  }
  const Json& o = root[path];
  if (auto v = r.Number(o, path, "towerDistToScale1", kSmallestPositive, 20.0)) b.towerDistToScale1 = float(*v);
  if (auto v = r.Integer(o, path, "tw1Cost", 1, kCapacityLevel0)) b.costs.tw1Cost = *v;
  if (auto v = r.Integer(o, path, "tw2Cost", 1, kCapacityLevel1)) b.costs.tw2Cost = *v;
  if (auto v = r.Integer(o, path, "sh1Cost", 1, kCapacityLevel2)) b.costs.sh1Cost = *v;
  if (auto v = r.Integer(o, path, "sh2Cost", 1, kCapacityLevel2)) b.costs.sh2Cost = *v;
  if (auto v = r.Integer(o, path, "arc1Cost", 1, kCapacityLevel0)) b.costs.arc1Cost = *v;
  if (auto v = r.Integer(o, path, "arc2Cost", 1, kCapacityLevel0)) b.costs.arc2Cost = *v;
}

// canAttack is both the switch and the destination: with a null pointer the key is left out of the
// list given to ExpectObject and is not read; otherwise its value goes through the pointer.
void ReadSideTemplate(JsonReader& r, const Json& templates, const std::string& parent, const char* name,
                      Tunables::SideTemplate& side, bool* canAttack) {
  const std::string path = JsonReader::Field(parent, name);
  if (!templates.contains(name)) return;
  const Json& o = templates[name];
  const bool read = canAttack != nullptr ? r.ExpectObject(o, path, {"isFriendly", "isEnemy", "canAttack"})
                                         : r.ExpectObject(o, path, {"isFriendly", "isEnemy"});
  if (!read) return;
  if (auto v = r.Bool(o, path, "isFriendly")) side.isFriendly = *v;
  if (auto v = r.Bool(o, path, "isEnemy")) side.isEnemy = *v;
  if (canAttack != nullptr) {
    if (auto v = r.Bool(o, path, "canAttack")) *canAttack = *v;
  }
  // Tested on the stored flags, which start out false, so a flag that could not be read counts as
  // false here. Both flags false is accepted and describes a tower of neither side.
  if (side.isFriendly && side.isEnemy) r.Fail(path, "a tower cannot be friendly and enemy at once");
}

void ReadTower(JsonReader& r, const Json& root, Tunables::TowerSettings& t) {
  const std::string path = "tower";
  if (!root.contains(path) ||
      !r.ExpectObject(root[path], path, {"StepsForFillUpdate", "entryRadius", "permissions", "templates"})) {
    return;
  }
  const Json& o = root[path];
  if (auto v = r.Integer(o, path, "StepsForFillUpdate", 1, 120)) t.StepsForFillUpdate = *v;
  // Past 0.6 tower-local units the trigger would reach units walking round the tower's footprint.
  if (auto v = r.Number(o, path, "entryRadius", kSmallestPositive, 0.6)) t.entryRadius = float(*v);

  const std::string permissionsPath = JsonReader::Field(path, "permissions");
  if (o.contains("permissions") &&
      r.ExpectObject(o["permissions"], permissionsPath,
                     {"isInteractable", "isSelectable", "isDragable", "isUpgradeable", "isHoldable",
                      "isTutorialTower"})) {
    const Json& p = o["permissions"];
    TowerPermissions& f = t.permissions;
    if (auto v = r.Bool(p, permissionsPath, "isInteractable")) f.isInteractable = *v;
    if (auto v = r.Bool(p, permissionsPath, "isSelectable")) f.isSelectable = *v;
    if (auto v = r.Bool(p, permissionsPath, "isDragable")) f.isDragable = *v;
    if (auto v = r.Bool(p, permissionsPath, "isUpgradeable")) f.isUpgradeable = *v;
    if (auto v = r.Bool(p, permissionsPath, "isHoldable")) f.isHoldable = *v;
    if (auto v = r.Bool(p, permissionsPath, "isTutorialTower")) f.isTutorialTower = *v;
  }

  const std::string templatesPath = JsonReader::Field(path, "templates");
  if (o.contains("templates") && r.ExpectObject(o["templates"], templatesPath, {"friendly", "enemy", "neutral"})) {
    const Json& s = o["templates"];
    ReadSideTemplate(r, s, templatesPath, "friendly", t.friendlyTemplate, nullptr);
    // Only the enemy template passes a destination for canAttack, so that key belongs to this
    // template alone.
    ReadSideTemplate(r, s, templatesPath, "enemy", t.enemyTemplate, &t.enemyCanAttack);
    ReadSideTemplate(r, s, templatesPath, "neutral", t.neutralTemplate, nullptr);
  }
}

void ReadUnit(JsonReader& r, const Json& root, Tunables::UnitSettings& u) {
  const std::string path = "unit";
  if (!root.contains(path) || !r.ExpectObject(root[path], path, {"moveTime", "unitScale", "colliderRadius", "body"})) {
    return;
  }
  const Json& o = root[path];
  if (auto v = r.Number(o, path, "moveTime", kSmallestPositive, kWatchdogPeriod)) {
    // The limit is strict, because a step as long as the period is already too long: 0.49 is
    // stored, 0.5 is refused with the reason in the message.
    if (*v >= kWatchdogPeriod) {
      r.Fail(JsonReader::Field(path, "moveTime"),
             "must stay below 0.5 s: the unit watchdog removes a unit that needs longer for one step");
    } else {
      u.moveTime = float(*v);
    }
  }
  if (auto v = r.Number(o, path, "unitScale", kSmallestPositive, 10.0)) u.unitScale = float(*v);
  if (auto v = r.Number(o, path, "colliderRadius", kSmallestPositive, 1.0)) u.colliderRadius = float(*v);

  const std::string bodyPath = JsonReader::Field(path, "body");
  if (o.contains("body") &&
      r.ExpectObject(o["body"], bodyPath,
                     {"type", "gravityScale", "fixedRotation", "linearDamping", "density", "friction", "restitution"})) {
    const Json& b = o["body"];
    Tunables::Body& body = u.body;
    // Box2D reports no contact between two kinematic or static bodies: units must be dynamic to fight.
    if (auto v = r.Choice(b, bodyPath, "type", {"dynamic"})) body.type = *v;
    // The one body setting that may be negative: in Box2D a negative scale turns gravity round for
    // the body, and 0 switches it off.
    if (auto v = r.Number(b, bodyPath, "gravityScale", -100.0, 100.0)) body.gravityScale = float(*v);
    if (auto v = r.Bool(b, bodyPath, "fixedRotation")) body.fixedRotation = *v;
    if (auto v = r.Number(b, bodyPath, "linearDamping", 0.0, 1000.0)) body.linearDamping = float(*v);
    // A dynamic Box2D body gets its mass from density times shape area, so zero is excluded here,
    // while damping, friction and restitution may be zero.
    if (auto v = r.Number(b, bodyPath, "density", kSmallestPositive, 1000.0)) body.density = float(*v);
    if (auto v = r.Number(b, bodyPath, "friction", 0.0, 1.0)) body.friction = float(*v);
    if (auto v = r.Number(b, bodyPath, "restitution", 0.0, 1.0)) body.restitution = float(*v);
  }
}

void ReadPointer(JsonReader& r, const Json& root, Tunables::PointerSettings& p) {
  const std::string path = "pointer";
  if (!root.contains(path) || !r.ExpectObject(root[path], path, {"unmovedDistance"})) return;
  if (auto v = r.Number(root[path], path, "unmovedDistance", 0.0, 10000.0)) p.unmovedDistance = float(*v);
}

void ReadArcher(JsonReader& r, const Json& root, Tunables::ArcherSettings& a) {
  const std::string path = "archer";
  if (!root.contains(path) ||
      !r.ExpectObject(root[path], path, {"archer1Range", "archer2Range", "lineOfSightLayers"})) {
    return;
  }
  const Json& o = root[path];
  // Both results are kept so that they can be compared below. The comparison needs two valid
  // numbers; against a default of 0 it would add a misleading message about the order to the one
  // about the bad field.
  const auto range1 = r.Number(o, path, "archer1Range", kSmallestPositive, 50.0);
  const auto range2 = r.Number(o, path, "archer2Range", kSmallestPositive, 50.0);
  if (range1) a.archer1Range = float(*range1);
  if (range2) a.archer2Range = float(*range2);
  // Equal ranges pass: 4 and 4 are accepted, 5 and 4 are refused. The message is attached to
  // archer2Range, the upgrade.
  if (range1 && range2 && *range2 < *range1) {
    r.Fail(JsonReader::Field(path, "archer2Range"), "must not be smaller than archer1Range: level 2 is an upgrade");
  }
  const std::string layersPath = JsonReader::Field(path, "lineOfSightLayers");
  if (o.contains("lineOfSightLayers") && r.ExpectArray(o["lineOfSightLayers"], layersPath)) {
    const Json& layers = o["lineOfSightLayers"];
    std::vector<std::string> names;
    bool obstacle = false;
    // A bad entry is reported under its own index and skipped, so the rest of the list is still
    // looked at. With an empty list the loop does nothing, obstacle stays false and the check
    // below refuses the list. Repeated names are kept as they stand.
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const Json& layer = layers[i];
      const std::string at = JsonReader::Element(layersPath, i);
      bool known = false;
      // The type is tested before the comparison, so a number or an object in the list counts as
      // an unknown name and is reported with its type. Names must match exactly, including case.
      for (std::string_view name : Tunables::LayerNames()) known = known || (layer.is_string() && layer == name);
      if (!known) {
        std::string allowed;
        for (std::string_view name : Tunables::LayerNames()) allowed += (allowed.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        r.Fail(at, "must be one of the layer names " + allowed + ", found " + JsonReader::TypeName(layer));
        continue;
      }
      names.push_back(layer.get<std::string>());
      obstacle = obstacle || names.back() == "Obstacle";
    }
    // Without the obstacle layer the ray never sees an obstacle, and nothing blocks an archer's sight.
    if (!obstacle) r.Fail(layersPath, "must contain \"Obstacle\", or obstacles would not block the archers' sight");
    // Reached after a failure as well, when the list may be short. That has no effect outside,
    // since Check drops the whole value once something has failed.
    a.lineOfSightLayers = std::move(names);
  }
}

void ReadArrow(JsonReader& r, const Json& root, Tunables::ArrowSettings& a) {
  const std::string path = "arrow";
  if (!root.contains(path) || !r.ExpectObject(root[path], path, {"moveTime", "colliderRadius"})) return;
  if (auto v = r.Number(root[path], path, "moveTime", kSmallestPositive, 5.0)) a.moveTime = float(*v);
  if (auto v = r.Number(root[path], path, "colliderRadius", kSmallestPositive, 1.0)) a.colliderRadius = float(*v);
}

void ReadSound(JsonReader& r, const Json& root, Tunables::SoundLevels& l) {
  const std::string path = "sound";
  if (!root.contains(path) || !r.ExpectObject(root[path], path, {"loudness"})) return;
  const std::string table = JsonReader::Field(path, "loudness");
  const Json& o = root[path]["loudness"];
  if (!r.ExpectObject(o, table, {"feedback", "event", "fanfare", "music"})) return;
  // Below -40 LUFS nothing is heard over a room; above -6 even a plain tone would clip.
  if (auto v = r.Number(o, table, "feedback", -40.0, -6.0)) l.feedback = float(*v);
  if (auto v = r.Number(o, table, "event", -40.0, -6.0)) l.event = float(*v);
  if (auto v = r.Number(o, table, "fanfare", -40.0, -6.0)) l.fanfare = float(*v);
  if (auto v = r.Number(o, table, "music", -40.0, -6.0)) l.music = float(*v);
  // Levels are negative and lower means quieter. With effects at -24, -20 and -16 the minimum is
  // -24, so music at -24 is refused and -25 passes. The test is skipped once the shared reader has
  // failed, even in an earlier section: a level that was not read is still 0 and would make the
  // comparison meaningless.
  if (!r.Failed() && l.music >= std::min({l.feedback, l.event, l.fanfare}))
    r.Fail(JsonReader::Field(table, "music"), "must be below every effect role, or the music covers the effects");
}

void ReadMap(JsonReader& r, const Json& root, Tunables::MapSettings& m) {
  const std::string path = "map";
  if (!root.contains(path) ||
      !r.ExpectObject(root[path], path, {"stompIntervalLowerBound", "stompIntervalUpperBound", "stompsPerRound"})) {
    return;
  }
  const Json& o = root[path];
  const auto lower = r.Number(o, path, "stompIntervalLowerBound", 0.0, 600.0);
  const auto upper = r.Number(o, path, "stompIntervalUpperBound", 0.0, 600.0);
  if (lower) m.stompIntervalLowerBound = float(*lower);
  if (upper) m.stompIntervalUpperBound = float(*upper);
  // Equal bounds are allowed and leave a single possible interval. As with the archer ranges, the
  // order is judged only when both numbers were read.
  if (lower && upper && *upper < *lower) r.Fail(path + ".stompIntervalUpperBound", "must not be below stompIntervalLowerBound");
  // A round ends with its last stomp's "end-smash": without a stomp the giant would wait for ever.
  if (auto v = r.Integer(o, path, "stompsPerRound", 1, 20)) m.stompsPerRound = *v;
}

void ReadShop(JsonReader& r, const Json& root, Tunables::ShopSettings& s) {
  const std::string path = "shop";
  if (!root.contains(path) || !r.ExpectObject(root[path], path, {"crystalsPerTrade", "coinsPerTrade"})) return;
  // A trade that costs nothing or pays nothing would be a fake purchase.
  if (auto v = r.Integer(root[path], path, "crystalsPerTrade", 1, 100000)) s.crystalsPerTrade = *v;
  if (auto v = r.Integer(root[path], path, "coinsPerTrade", 1, 1000000)) s.coinsPerTrade = *v;
}

// If the text did not parse, root is empty: no section is read, the result has no value, and the
// errors are those the reader collected while parsing. A new section needs its key in this list as
// well as its own reader call.
ContentResult<Tunables> Check(JsonReader& reader, const std::optional<Json>& root) {
  ContentResult<Tunables> result;
  if (root && reader.ExpectObject(*root, "", {"battle", "tower", "unit", "pointer", "archer", "arrow", "sound", "map", "shop"})) {
    Tunables tunables;
    ReadBattle(reader, *root, tunables.battle);
    ReadTower(reader, *root, tunables.tower);
    ReadUnit(reader, *root, tunables.unit);
    ReadPointer(reader, *root, tunables.pointer);
    ReadArcher(reader, *root, tunables.archer);
    ReadArrow(reader, *root, tunables.arrow);
    ReadSound(reader, *root, tunables.sound);
    ReadMap(reader, *root, tunables.map);
    ReadShop(reader, *root, tunables.shop);
    // All or nothing: one bad field withholds the valid ones too, so a caller cannot start with a
    // mixture of file values and zero defaults.
    if (!reader.Failed()) result.value = std::move(tunables);
  }
  result.errors = reader.Errors();
  return result;
}

}  // namespace

// ReadArcher checks against this list and also prints it in its messages, so a new layer name is
// added only here. "Obstacle" must stay in it, because a list without that name is refused. The
// views point at string literals and stay valid for the whole run.
const std::vector<std::string_view>& Tunables::LayerNames() {
  static const std::vector<std::string_view> names{"Default", "Tower", "Unit", "Boss", "Obstacle"};
  return names;
}

std::filesystem::path Tunables::DefaultPath() { return AssetDir::Find() / "tunables.json"; }

ContentResult<Tunables> Tunables::Parse(std::string_view text, const std::string& file) {
  // The reader is created with the name used in messages and then serves both parsing and
  // checking, so syntax errors and field errors end up in one list.
  JsonReader reader(file);
  const std::optional<Json> root = reader.Parse(text);
  return Check(reader, root);
}

ContentResult<Tunables> Tunables::Load(const std::filesystem::path& path) {
  JsonReader reader(path.string());
  const std::optional<Json> root = reader.ParseFile(path);
  return Check(reader, root);
}
