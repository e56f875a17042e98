#include "content/BossTemplates.h"

#include <algorithm>
#include <cmath>

#include "content/BattleTemplates.h"
#include "content/BoulderSpin.h"
#include "content/GarrisonLabel.h"
#include "content/SoldierLook.h"
#include "content/TrollArt.h"
#include "content/TrollLook.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/Boss.h"
#include "gameplay/boss/BossHealthCounter.h"
#include "gameplay/boss/BossPointerController.h"
#include "gameplay/boss/DangerZoneController.h"
#include "gameplay/boss/GremlinSpawner.h"
#include "gameplay/boss/TrollController.h"
#include "gameplay/boss/TrollHitZone.h"
#include "gameplay/boss/TrollRockController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {

// Sizes in level-local units (the level container's scale makes them world units).
constexpr float kBodyRadius = 0.62f;    // reaches the bottom of the boss's footprint's top part
constexpr float kHoverRadius = 1.3f;    // most of the figure, so a drag onto it is easy to hit
constexpr float kFigureScale = 1.4f;    // the troll stands about twice as tall as a tower
constexpr float kGremlinScale = 0.75f;  // of a soldier's size
constexpr int kHealthFillSteps = 8;     // the bar's easing, as the towers' rings ease
// Where the boulder leaves the raised hand, in world units from the troll's feet.
constexpr Vec2 kStoneOffset{0.45f, 0.95f};

GameObject& Child(GameObject& parent, const char* name, Vec3 local = {}) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  o.transform.localPosition = local;
  return o;
}

SpriteRenderer& AddSprite(GameObject& o, const char* art, int order) {
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = TrollArt::Get(art);
  sr.sortingOrder = order;
  return sr;
}

// The troll's health at its feet, where the towers show their garrisons (over its head it would run
// into the HUD's bar at the top): a bar and the number, screen-space UI that follows it.
void BuildHealthLabel(GameObject& troll, BossHealthCounter& counter) {
  World& world = troll.world();
  GameObject& label = Child(troll, "HealthLabel", {0.0f, -0.6f, 0.0f});
  auto& canvas = label.AddComponent<UICanvas>();
  canvas.referenceResolution = {static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)};
  canvas.sortingOrder = -10;
  GameObject& frameObj = world.CreateObject("Frame", &label);
  auto& frame = RectTransform::Of(frameObj);
  frame.anchorMin = frame.anchorMax = {0, 0};
  frame.sizeDelta = {190, 34};
  auto& back = frameObj.AddComponent<Image>();
  back.color = Color{0.1f, 0.05f, 0.05f, 0.75f};
  back.raycastTarget = false;
  GameObject& fillObj = world.CreateObject("CapFill", &frameObj);
  RectTransform::Of(fillObj).Stretch();
  RectTransform::Of(fillObj).sizeDelta = {-8, -8};
  auto& fill = fillObj.AddComponent<Image>();
  fill.color = Color{0.85f, 0.2f, 0.15f, 1};
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.raycastTarget = false;
  GameObject& textObj = world.CreateObject("Counter", &frameObj);
  RectTransform::Of(textObj).Stretch();
  auto& text = textObj.AddComponent<Text>();
  text.fontSize = 26.0f;
  text.bold = true;
  text.color = Color::White();
  text.raycastTarget = false;
  counter.CapFill = &fill;
  counter.counter = &text;
  label.AddComponent<GarrisonLabel>().frame = &frame;
}

ParticleEffect& Dust(GameObject& o, int burst, float speed, Color colour) {
  auto& dust = o.AddComponent<ParticleEffect>();
  dust.burst = burst;
  dust.duration = 0.1f;
  dust.speed = speed;
  dust.lifetime = 0.7f;
  dust.size = 0.12f;
  dust.startColor = colour;
  dust.endColor = Color{colour.r, colour.g, colour.b, 0.0f};
  return dust;
}

}  // namespace

void BossTemplates::Register(World& world, const Tunables& tunables) {
  world.RegisterTemplate(kGremlin, [&tunables](GameObject& o) { BuildGremlin(o, tunables); });
}

// A gremlin is an enemy soldier of the troll's: it fights the player's units and, on reaching a
// friendly tower, takes a unit from it. Smaller, violet and quicker than a soldier, with a soldier's
// body size, so that it meets the player's streams as soldiers do.
void BossTemplates::BuildGremlin(GameObject& root, const Tunables& tunables) {
  BattleTemplates::BuildUnit(root, false, tunables);
  auto* unit = root.GetComponent<Unit>();
  if (!unit) return;
  unit->moveTime = tunables.unit.moveTime * 0.8f;
  unit->unitScale = tunables.unit.unitScale * kGremlinScale;
  root.transform.localScale = {unit->unitScale, unit->unitScale, unit->unitScale};
  if (auto* col = root.GetComponent<CircleCollider2D>()) {
    col->radius = tunables.unit.colliderRadius / kGremlinScale;
    col->offset = {0.0f, col->radius};
  }
  // Violet, which no side wears and which stands out on the grass.
  if (auto* sr = root.GetComponent<SpriteRenderer>()) sr->color = Color{0.85f, 0.45f, 1.0f, 1.0f};
  if (auto* look = root.GetComponent<SoldierLook>()) look->side = "neutral";
}

void BossTemplates::BuildTroll(GameObject& levelRoot, const LevelFile::BossEntry& entry) {
  const Vec3 at{entry.x, entry.y, 0.0f};

  GameObject& trollObj = Child(levelRoot, "Troll", at);
  trollObj.tag = "Boss";
  trollObj.layer = BattleTemplates::Layer("Boss");
  auto& boss = trollObj.AddComponent<Boss>();
  auto& troll = trollObj.AddComponent<TrollController>();
  boss.Health = entry.health;
  boss.BossController = &troll;
  troll.boss = &boss;
  // A heavy dynamic body: physics reports contacts only where a dynamic body takes part, and the
  // arrows that hit the troll have none. The troll puts itself back in place every frame.
  auto& rb = trollObj.AddComponent<Rigidbody2D>();
  rb.mass = 1000.0f;
  rb.drag = 50.0f;
  rb.freezeRotation = true;
  auto& col = trollObj.AddComponent<CircleCollider2D>();
  col.radius = kBodyRadius;
  col.offset = {0.0f, kBodyRadius * 0.6f};
  boss.col = &col;
  auto& skeleton = trollObj.AddComponent<SkeletonAnimation>();
  TrollLook::DefineAnimations(skeleton);
  troll.TrollSkeleton = &skeleton;
  GameObject& figureObj = Child(trollObj, "Figure", {0.0f, -0.35f, 0.0f});
  figureObj.transform.localScale = {kFigureScale, kFigureScale, 1.0f};
  auto& figure = AddSprite(figureObj, "troll_idle_0", 0);
  auto& look = trollObj.AddComponent<TrollLook>();
  look.skeleton = &skeleton;
  look.figure = &figure;
  look.troll = &troll;
  look.boss = &boss;
  troll.DeathParticles = &Dust(trollObj, 40, 2.2f, Color{0.55f, 0.48f, 0.38f, 0.9f});

  troll.StartAttack = static_cast<TrollController::Attacks>(entry.StartAttack);
  troll.NumberOfLightAttacks = entry.NumberOfLightAttacks;
  troll.LightAttackCooldown = entry.LightAttackCooldown;
  troll.HeavyAttackCooldown = entry.HeavyAttackCooldown;
  troll.NumberOfGremlinsToSpawn = entry.NumberOfGremlinsToSpawn;
  troll.StoneOffset = kStoneOffset;
  troll.StoneStartRotation = 0.0f;

  auto& health = trollObj.AddComponent<BossHealthCounter>();
  health.boss = &boss;
  health.StepsForFillUpdate = kHealthFillSteps;
  BuildHealthLabel(trollObj, health);
  boss.healthCounter = &health;

  // The hover area sits in front of everything (Boss moves it to z -2), so a drag ends on the troll
  // even where a soldier or the danger zone lies over it.
  GameObject& hover = Child(levelRoot, "TrollHover", at + Vec3(0.0f, 0.45f, 0.0f));
  hover.layer = BattleTemplates::Layer("Boss");
  auto& hoverCol = hover.AddComponent<CircleCollider2D>();
  hoverCol.isTrigger = true;
  hoverCol.radius = kHoverRadius;
  hover.AddComponent<BossPointerController>().parent = &trollObj;
  boss.PointerControler = &hover;

  GameObject& zone = Child(levelRoot, "TrollHitZone", at + Vec3(entry.hitZone.x, entry.hitZone.y, 0.0f));
  auto& zoneCol = zone.AddComponent<CircleCollider2D>();
  zoneCol.isTrigger = true;
  zoneCol.radius = entry.hitZoneRadius;
  zone.AddComponent<TrollHitZone>().col = &zoneCol;
  GameObject& ring = Child(zone, "Ring");
  ring.transform.localScale = {entry.hitZoneRadius, entry.hitZoneRadius, 1.0f};
  AddSprite(ring, "troll_smash_ring", -5);
  zone.SetActive(false);
  troll.HitZone = &zone;
  GameObject& dust = Child(levelRoot, "TrollSmashDust", zone.transform.localPosition);
  troll.SmashParticles = &Dust(dust, 60, 2.8f, Color{0.62f, 0.52f, 0.36f, 0.9f});

  GameObject& danger = Child(levelRoot, "DangerZone", at);
  danger.tag = "Danger zone";
  auto& dangerCol = danger.AddComponent<PolygonCollider2D>();
  dangerCol.isTrigger = true;
  dangerCol.points.clear();
  float halfWidth = 0.0f, halfHeight = 0.0f;
  for (const auto& p : entry.dangerZone) {
    dangerCol.points.push_back({p.x, p.y});
    halfWidth = std::max(halfWidth, std::abs(p.x));
    halfHeight = std::max(halfHeight, std::abs(p.y));
  }
  dangerCol.SetEnabled(false);
  danger.AddComponent<DangerZoneController>().parent = &troll;
  GameObject& marker = Child(danger, "Marker");
  marker.transform.localScale = {halfWidth, halfHeight, 1.0f};
  AddSprite(marker, "troll_danger_zone", -4);
  danger.SetActive(false);
  troll.DangerZone = &danger;

  GameObject& stone = Child(levelRoot, "TrollBoulder", at);
  auto& rock = stone.AddComponent<TrollRockController>();
  rock.parent = &troll;
  rock.throwSpeed = entry.throwSpeed;
  rock.bigSize = entry.bigSize;
  GameObject& spinObj = Child(stone, "Spin");
  auto& spinAnimator = spinObj.AddComponent<Animator>();
  BoulderSpin::DefineAnimation(spinAnimator);
  spinObj.AddComponent<BoulderSpin>().animator = &spinAnimator;
  AddSprite(spinObj, "troll_boulder", 3500);
  stone.SetActive(false);
  troll.Stone = &stone;

  for (std::size_t i = 0; i < entry.spawners.size(); ++i) {
    const auto& p = entry.spawners[i];
    GameObject& spawnObj = Child(levelRoot, "GremlinSpawner", {p.x, p.y, 0.0f});
    auto& spawner = spawnObj.AddComponent<GremlinSpawner>();
    spawner.gremlin = kGremlin;
    troll.Spawners.emplace_back(&spawner);
  }
}
