/*
 * Supplies the world with builder functions stored under template names; a builder receives a bare
 * root object and adds the children, components and links between them. The tower, unit, rubble,
 * arrow and obstacle builders take their numbers mostly from the tunables. A level's builder works
 * one layer up: it instantiates tower and obstacle templates by name under its own root, then
 * overwrites their defaults with what the level file says. Those names must therefore be
 * registered before a level is instantiated. The builders hold the tunables by reference, so the
 * tunables must outlive every use of the templates.
 */
#include "content/BattleTemplates.h"

#include <algorithm>

#include "content/BattleArt.h"
#include "content/BossTemplates.h"
#include "content/GarrisonLabel.h"
#include "content/SoldierLook.h"
#include "content/UpgradeWheelView.h"
#include "gameplay/Archer.h"
#include "gameplay/Arrow.h"
#include "gameplay/EnemyTower.h"
#include "gameplay/LevelObstacle.h"
#include "gameplay/PointerController.h"
#include "gameplay/Tower.h"
#include "gameplay/TowerRubble.h"
#include "gameplay/Unit.h"
#include "gameplay/UnitCounter.h"
#include "gameplay/UpgradeArcher.h"
#include "gameplay/UpgradeShield.h"
#include "gameplay/UpgradeTower.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

SpriteRenderer& AddSprite(GameObject& o, std::string_view art, int order = 0) {
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = BattleArt::Get(art);
  sr.sortingOrder = order;
  return sr;
}

// Children are numbered in the order they are created, and the GetChild calls in this code rely on
// that, so moving a Child call can change what an index means.
GameObject& Child(GameObject& parent, const char* name, Vec3 local = {}) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  o.transform.localPosition = local;
  return o;
}

const char* SideName(LevelFile::Side side) { return LevelFile::SideName(side); }

}  // namespace

// The layer number is the name's position in the list: the third name gives 2, which callers turn
// into the mask bit 1 << 2 = 4. An unknown name gives 0, the same number as the first name,
// without any error.
int BattleTemplates::Layer(std::string_view name) {
  const auto& names = Tunables::LayerNames();
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}

// The lambdas run when a template is instantiated, not here, so a tunable changed in between shows
// up in objects built afterwards.
void BattleTemplates::Register(World& world, const Tunables& tunables) {
  world.RegisterTemplate(kFriendTower, [&tunables](GameObject& o) { BuildTower(o, LevelFile::Side::Friendly, tunables); });
  world.RegisterTemplate(kEnemyTower, [&tunables](GameObject& o) { BuildTower(o, LevelFile::Side::Enemy, tunables); });
  world.RegisterTemplate(kNeutralTower, [&tunables](GameObject& o) { BuildTower(o, LevelFile::Side::Neutral, tunables); });
  world.RegisterTemplate(kFriendUnit, [&tunables](GameObject& o) { BuildUnit(o, true, tunables); });
  world.RegisterTemplate(kEnemyUnit, [&tunables](GameObject& o) { BuildUnit(o, false, tunables); });
  world.RegisterTemplate(kRubble, [](GameObject& o) { BuildRubble(o); });
  world.RegisterTemplate(kArrow, [&tunables](GameObject& o) { BuildArrow(o, tunables); });
  world.RegisterTemplate(kObstacle, [](GameObject& o) { BuildObstacle(o); });
  BossTemplates::Register(world, tunables);
}

void BattleTemplates::BuildTower(GameObject& root, LevelFile::Side side, const Tunables& tunables) {
  root.tag = LevelFile::SideTag(side);
  // The battle scene's pointer mask admits just the Tower and Boss layers, so without this layer
  // the tower would get no presses.
  root.layer = Layer("Tower");
  const std::string sideName = SideName(side);

  // Children 0, 1, 2: body, base, upgrade visuals (their order is part of the tower's contract).
  GameObject& body = Child(root, "Body", {0.0f, kBodyY, 0.0f});
  AddSprite(body, "tower_body_" + sideName);
  GameObject& base = Child(root, "Base", {0.0f, -0.45f, 0.0f});
  AddSprite(base, "tower_base");
  GameObject& upgrades = Child(root, "Upgrades", {0.0f, kBodyY, 0.0f});
  // The order here is the index order of the GetChild(0) to GetChild(5) calls below; a name
  // inserted in the middle would link the wrong visual to each later field. All six start hidden,
  // and a level switches on the ones its entry asks for.
  static constexpr const char* kVisuals[] = {"tower_up1", "tower_up2", "shield_1", "shield_2", "archer_1", "archer_2"};
  for (const char* art : kVisuals) {
    GameObject& v = Child(upgrades, art);
    AddSprite(v, art);
    v.SetActive(false);
  }

  auto& tower = root.AddComponent<Tower>();
  const auto& perms = tunables.tower.permissions;
  tower.isInteractable = perms.isInteractable;
  tower.isSelectable = perms.isSelectable;
  tower.isDragable = perms.isDragable;
  tower.isUpgradeable = perms.isUpgradeable;
  tower.isHoldable = perms.isHoldable;
  tower.isTutorialTower = perms.isTutorialTower;
  // Neutral is the fallback of this choice: whatever is neither friendly nor enemy reads the
  // neutral flags.
  const auto& flags = side == LevelFile::Side::Friendly ? tunables.tower.friendlyTemplate
                      : side == LevelFile::Side::Enemy  ? tunables.tower.enemyTemplate
                                                        : tunables.tower.neutralTemplate;
  tower.isFriendly = flags.isFriendly;
  tower.isEnemy = flags.isEnemy;
  tower.tower1 = upgrades.GetChild(0);
  tower.tower2 = upgrades.GetChild(1);
  tower.shield1 = upgrades.GetChild(2);
  tower.shield2 = upgrades.GetChild(3);
  tower.archer1 = upgrades.GetChild(4);
  tower.archer2 = upgrades.GetChild(5);

  auto& entry = root.AddComponent<CircleCollider2D>();
  entry.isTrigger = true;
  entry.radius = tunables.tower.entryRadius;

  auto& pointer = root.AddComponent<PointerController>();
  pointer.tower = &tower;
  // The same tunable goes to the HalfDeployController in the battle scene, so both work from one
  // distance.
  pointer.unmovedDistance = tunables.pointer.unmovedDistance;

  GameObject& selection = Child(root, "Selection", {0.0f, -0.35f, 0.0f});
  // Built with order -1, and the archer's range ring with -2, against the 0 given to the body and
  // base.
  AddSprite(selection, "selection", -1).color = Color{1, 1, 1, 0.9f};
  selection.transform.localScale = {0.55f, 0.3f, 1.0f};
  selection.SetActive(false);
  tower.SelectionCircle = &selection;

  // The archer sits on the battlements; its range trigger is on the default layer, which neither the
  // pointer nor the archers' sight rays look at.
  GameObject& archerObj = Child(root, "Archer", {0.0f, 0.75f, 0.0f});
  auto& archer = archerObj.AddComponent<Archer>();
  archer.tower = &tower;
  archer.Arrow = kArrow;
  archer.archer1Range = tunables.archer.archer1Range;
  archer.archer2Range = tunables.archer.archer2Range;
  // Cleared first because the loop only adds bits: layers numbered 2 and 3 give 4 | 8 = 12, and an
  // empty list leaves 0.
  archer.layerMask = 0;
  for (const auto& layer : tunables.archer.lineOfSightLayers) archer.layerMask |= 1 << Layer(layer);
  auto& range = archerObj.AddComponent<CircleCollider2D>();
  range.isTrigger = true;
  // The trigger starts with no reach and the ring below with zero scale; the two range values are
  // only handed to the archer as numbers here.
  range.radius = 0.0f;
  archer.col = &range;
  // Centred on the archer, as its range trigger is, so the ring shows where it really shoots.
  GameObject& ring = Child(archerObj, "Range");
  AddSprite(ring, "range_ring", -2);
  ring.transform.localScale = {0, 0, 0};
  archer.RangeCircle = &ring;
  tower.Archer = &archer;

  tower.HitParticles = &root.AddComponent<ParticleEffect>();
  tower.clashAnim = &root.AddComponent<Animator>();

  GameObject& counterObj = Child(root, "Garrison", {0.0f, kGarrisonY, 0.0f});
  auto& counter = counterObj.AddComponent<UnitCounter>();
  counter.tower = &tower;
  counter.StepsForFillUpdate = tunables.tower.StepsForFillUpdate;
  GarrisonLabel::Build(counterObj, counter, sideName);
  tower.unitCounter = &counter;

  UpgradeWheelView::Build(root, tower);

  // Only enemy towers carry this component, so a lookup of EnemyTower on the other sides finds
  // nothing, which the level builder allows for.
  if (side == LevelFile::Side::Enemy) {
    auto& ai = root.AddComponent<EnemyTower>();
    ai.tower = &tower;
    ai.canAttack = tunables.tower.enemyCanAttack;
  }
}

// Both sides share everything but the tag and the side given to the look, so a change to speed,
// size or physics here affects both armies alike.
void BattleTemplates::BuildUnit(GameObject& root, bool friendly, const Tunables& tunables) {
  root.tag = friendly ? "Friendly unit" : "Enemy unit";
  root.layer = Layer("Unit");
  auto& unit = root.AddComponent<Unit>();
  unit.moveTime = tunables.unit.moveTime;
  unit.unitScale = tunables.unit.unitScale;
  root.transform.localScale = {unit.unitScale, unit.unitScale, unit.unitScale};
  auto& body = root.AddComponent<Rigidbody2D>();
  // Only the exact text "kinematic" selects a kinematic body; any other value, an empty one
  // included, gives a dynamic one.
  body.bodyType = tunables.unit.body.type == "kinematic" ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
  body.drag = tunables.unit.body.linearDamping;
  body.freezeRotation = tunables.unit.body.fixedRotation;
  unit.rig = &body;
  auto& col = root.AddComponent<CircleCollider2D>();
  col.radius = tunables.unit.colliderRadius;
  // Raising the circle by its own radius rests its lowest point on the root's origin: a radius of
  // 0.2 puts the centre at 0.2 and spans 0 to 0.4.
  col.offset = {0.0f, tunables.unit.colliderRadius};
  unit.col = &col;
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  SoldierLook::DefineAnimations(skeleton);
  unit.skeleton = &skeleton;
  auto& sr = root.AddComponent<SpriteRenderer>();
  unit.mr = &sr;
  auto& look = root.AddComponent<SoldierLook>();
  look.side = friendly ? "friendly" : "enemy";
}

void BattleTemplates::BuildRubble(GameObject& root) {
  auto& rubble = root.AddComponent<TowerRubble>();
  GameObject& ruin = Child(root, "Ruin", {0.0f, 0.05f, 0.0f});
  rubble.srTower = &AddSprite(ruin, "ruin_tower");
  // The same offset as the standing tower's base, so rubble placed at a tower's position lines up
  // with it.
  GameObject& base = Child(root, "Base", {0.0f, -0.45f, 0.0f});
  rubble.srBase = &AddSprite(base, "ruin_base");
  rubble.rubbleParticles = &root.AddComponent<ParticleEffect>();
}

void BattleTemplates::BuildArrow(GameObject& root, const Tunables& tunables) {
  auto& arrow = root.AddComponent<Arrow>();
  arrow.moveTime = tunables.arrow.moveTime;
  // Drawn below the player's drag arrow, which uses 4999 and 5000.
  AddSprite(root, "arrow", 3000);
  auto& col = root.AddComponent<CircleCollider2D>();
  col.isTrigger = true;
  col.radius = tunables.arrow.colliderRadius;
  // The root carries two ParticleEffect components, so they must be reached through these two
  // fields; a lookup by type could not tell the trail from the hit.
  arrow.trail = &root.AddComponent<ParticleEffect>();
  arrow.hit = &root.AddComponent<ParticleEffect>();
}

void BattleTemplates::BuildObstacle(GameObject& root) {
  root.tag = "Obstacle";
  root.layer = Layer("Obstacle");
  auto& obstacle = root.AddComponent<LevelObstacle>();
  obstacle.sr = &AddSprite(root, "obstacle_rock");
  obstacle.sprites = {"obstacle_rock", "obstacle_tree", "obstacle_wall"};
  for (const auto& name : obstacle.sprites) BattleArt::Get(name);
  auto& col = root.AddComponent<CircleCollider2D>();
  // Unlike the circles of towers and arrows, this one is not made a trigger, and its radius is
  // fixed here instead of coming from the tunables.
  col.radius = 0.35f;
}

// The level is copied into the template, so the caller's may go away after this call, while the
// tunables are held by reference. `finish` may be empty.
void BattleTemplates::RegisterLevel(World& world, const std::string& name, const LevelFile& level, const Tunables& tunables,
                                    std::function<void(GameObject& root)> finish) {
  world.RegisterTemplate(name, [level, &tunables, finish = std::move(finish)](GameObject& root) {
    root.tag = level.tag;
    World& w = root.world();
    for (const auto& entry : level.towers) {
      const char* templateName = entry.side == LevelFile::Side::Friendly ? kFriendTower
                                 : entry.side == LevelFile::Side::Enemy  ? kEnemyTower
                                                                         : kNeutralTower;
      // The template has already filled in the tunables' defaults when this returns, so the
      // entry's values must be written after it.
      GameObject* t = w.Instantiate(templateName, &root);
      if (!t) continue;
      t->name = std::string(LevelFile::SideTag(entry.side));
      t->transform.localPosition = {entry.x, entry.y, 0.0f};
      Tower* tower = t->GetComponent<Tower>();
      if (!tower) continue;
      tower->unitCount = entry.unitCount;
      // Tower and shield levels show one visual each: level 2 turns on the second and leaves the
      // first hidden. Archers add up instead, so archer level 2 turns on both archer visuals.
      // Level 0 leaves all of them hidden.
      if (entry.towerLevel >= 1) (entry.towerLevel >= 2 ? tower->tower2 : tower->tower1)->SetActive(true);
      if (entry.shieldLevel >= 1) (entry.shieldLevel >= 2 ? tower->shield2 : tower->shield1)->SetActive(true);
      if (entry.archerLevel >= 1) tower->archer1->SetActive(true);
      if (entry.archerLevel >= 2) tower->archer2->SetActive(true);
      // The entry is laid over the general permissions, the same ones the tower template started
      // from.
      const TowerPermissions p = entry.PermissionsOver(tunables.tower.permissions);
      tower->isInteractable = p.isInteractable;
      tower->isSelectable = p.isSelectable;
      tower->isDragable = p.isDragable;
      tower->isUpgradeable = p.isUpgradeable;
      tower->isHoldable = p.isHoldable;
      tower->isTutorialTower = p.isTutorialTower;
      // The value to fall back on is read from the component itself, where the template put the
      // tunables' setting.
      if (auto* ai = t->GetComponent<EnemyTower>()) ai->canAttack = entry.CanAttackOver(ai->canAttack);
    }
    for (const auto& entry : level.obstacles) {
      GameObject* o = w.Instantiate(kObstacle, &root);
      if (o) o->transform.localPosition = {entry.x, entry.y, 0.0f};
    }
    // Bosses are built straight onto the level's root from their entries, without going through a
    // named template here.
    for (const auto& entry : level.bosses) BossTemplates::BuildTroll(root, entry);
    // Runs last so that it finds the towers, obstacles and bosses already in place.
    if (finish) finish(root);
  });
}
