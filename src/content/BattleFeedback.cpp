#include "content/BattleFeedback.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/BattleArt.h"
#include "content/SwitchSetting.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/boss/Boss.h"
#include "menu_ui/UIManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

namespace {
constexpr const char* kTowerTags[] = {"Friendly tower", "Enemy tower", "Neutral tower"};
constexpr float kSamePlace = 0.01f;
// Over the ground and its decoration, under towers and soldiers (their order comes from their height).
constexpr int kUnderOrder = -20000;
constexpr int kOverOrder = 6000;

const char* SideOfTag(std::string_view tag) {
  if (tag.starts_with("Friendly")) return "friendly";
  if (tag.starts_with("Enemy")) return "enemy";
  return "neutral";
}

// Sorts by id and keeps one entry an id, the one found last, so the lists read like maps filled in
// the order of finding. The id ties are broken by the order of finding, so no stable sort (and no
// buffer it would allocate) is needed.
template <class Entry>
void KeepLastOfEachId(std::vector<Entry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].found = static_cast<int>(i);
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.id != b.id ? a.id < b.id : a.found < b.found; });
  auto out = entries.begin();
  for (auto it = entries.begin(); it != entries.end(); ++it)
    if (std::next(it) == entries.end() || std::next(it)->id != it->id) *out++ = *it;
  entries.erase(out, entries.end());
}

// The entry of an id in a list sorted by id, or the list's end.
template <class List>
auto FindId(List& entries, int id) {
  const auto at = std::lower_bound(entries.begin(), entries.end(), id, [](const auto& e, int key) { return e.id < key; });
  return at != entries.end() && at->id == id ? at : entries.end();
}

template <class List>
bool HasId(const List& entries, int id) {
  return FindId(entries, id) != entries.end();
}

float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

void Show(SpriteRenderer& sprite, Vec3 at, float scale, Color color) {
  sprite.transform().SetPosition(at);
  sprite.transform().localScale = {scale, scale, 1};
  sprite.color = color;
  sprite.gameObject().SetActive(true);
}

Image& AddPlain(GameObject& parent, const char* name, Color color) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  auto& image = o.AddComponent<Image>();
  image.color = color;
  image.raycastTarget = false;  // the paused field still lets the settings' and HUD's buttons work
  return image;
}
}  // namespace

bool BattleFeedback::LoadSetting() { return enabled = SwitchSetting::Load(kPreference, true); }

void BattleFeedback::SetEnabled(bool on) { SwitchSetting::Keep(kPreference, enabled = on); }

std::string BattleFeedback::SwitchCaption() { return SwitchSetting::Caption("Effects", enabled); }

BattleFeedback& BattleFeedback::Build(World& world) {
  LoadSetting();
  GameObject& obj = world.CreateObject("BattleFeedback");
  auto& feedback = obj.AddComponent<BattleFeedback>();

  GameObject& overlay = world.CreateObject("PauseOverlay");
  auto& canvas = overlay.AddComponent<UICanvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.sortingOrder = 0;  // over the garrison badges, under the HUD
  RectTransform::Of(AddPlain(overlay, "Dimmer", Color{0.02f, 0.03f, 0.06f, 0.3f}).gameObject()).Stretch();
  // The pause sign, two upright bars in a ring, stands over the windows (the settings open with
  // the pause) in the clear space between the balance bar and the settings window.
  GameObject& signCanvas = world.CreateObject("PauseSign", &overlay);
  auto& over = signCanvas.AddComponent<UICanvas>();
  over.referenceResolution = {1080, 1920};
  over.sortingOrder = 60;
  GameObject& sign = world.CreateObject("Sign", &signCanvas);
  RectTransform::Of(sign).Place({0.5f, 0.85f}, {150, 150});
  auto& plate = AddPlain(sign, "Ring", Color{1, 1, 1, 0.95f});
  plate.sprite = BattleArt::Get("ring");
  RectTransform::Of(plate.gameObject()).Stretch();
  for (float x : {-23.0f, 23.0f})
    RectTransform::Of(AddPlain(sign, "Bar", Color{1, 1, 1, 0.95f}).gameObject()).Place({0.5f, 0.5f}, {26, 80}, {x, 0});
  overlay.SetActive(false);
  feedback.PauseOverlay = &overlay;
  return feedback;
}

SpriteRenderer& BattleFeedback::MakeSprite(const char* name, const char* art, int order) {
  GameObject& o = world().CreateObject(name, &gameObject());
  auto& sprite = o.AddComponent<SpriteRenderer>();
  sprite.sprite = BattleArt::Get(art);
  sprite.sortingOrder = order;
  o.SetActive(false);
  return sprite;
}

void BattleFeedback::LateUpdate() {
  GameplayManager* gm = GameplayManager::Instance;
  // The player pauses a battle with Pause or Settings, both of which open the settings window; the
  // countdown's and the tutorials' own pauses have their own screens.
  const bool showPause = enabled && gm && gm->paused && UIManager::Instance && UIManager::Instance->settingsOpen &&
                         !GameplayManager::gameOver;
  if (PauseOverlay && PauseOverlay->activeSelf() != showPause) PauseOverlay->SetActive(showPause);

  // The lists are members so that a frame allocates nothing once they have room.
  now_.clear();
  present_.clear();
  for (int tag = 0; tag < static_cast<int>(std::size(kTowerTags)); ++tag) {
    world().FindGameObjectsWithTag(kTowerTags[tag], found_);
    for (GameObject* obj : found_)
      if (Tower* tower = obj->GetComponent<Tower>()) {
        now_.push_back({tower->id, tag, obj->transform.position()});
        present_.push_back({tower->id, obj});
      }
  }
  world().FindGameObjectsWithTag("Boss", found_);
  for (GameObject* obj : found_)
    if (Boss* boss = obj->GetComponent<Boss>()) present_.push_back({boss->id, obj});
  KeepLastOfEachId(now_);
  KeepLastOfEachId(present_);

  if (enabled) FindCaptures();
  std::swap(seen_, now_);
  UpdateBursts(Time::deltaTime);
  clock_ += Time::deltaTime;
  UpdateStreams(*gm);
  UpdatePulses();
}

void BattleFeedback::FindCaptures() {
  // A captured tower is replaced by a new one, with a new id, where the old one stood.
  for (const Seen& tower : now_) {
    if (HasId(seen_, tower.id)) continue;
    // The place by value: the browser's compiler cannot capture a structured binding.
    const auto before = std::find_if(seen_.begin(), seen_.end(), [this, at = tower.position](const Seen& old) {
      return !HasId(now_, old.id) && Distance(old.position, at) < kSamePlace;
    });
    if (before == seen_.end() || before->tag == tower.tag) continue;
    Burst burst;
    burst.sweep = &MakeSprite("CaptureSweep", "spark", kOverOrder).gameObject();
    burst.ring = &MakeSprite("CaptureRing", "ring", kOverOrder + 1).gameObject();
    burst.flash = &MakeSprite("CaptureFlash", "spark", kOverOrder + 2).gameObject();
    for (GameObject* part : {burst.sweep.get(), burst.ring.get(), burst.flash.get()}) {
      auto* sprite = part ? part->GetComponent<SpriteRenderer>() : nullptr;
      if (!sprite) continue;
      part->transform.SetPosition(tower.position);
      sprite->color = BattleArt::SideColor(SideOfTag(kTowerTags[tower.tag]));
    }
    bursts_.push_back(burst);
  }
}

void BattleFeedback::UpdateBursts(float dt) {
  const float scale = GameplayManager::levelScale;
  for (Burst& burst : bursts_) {
    burst.age += dt;
    const float t = std::min(1.0f, burst.age / kBurstSeconds);
    if (!burst.flash || !burst.ring || !burst.sweep) continue;
    // A white flash that is gone in the first third, a ring that races out and fades, and the new
    // side's colour swelling over the tower and thinning out.
    auto* flash = burst.flash->GetComponent<SpriteRenderer>();
    auto* ring = burst.ring->GetComponent<SpriteRenderer>();
    auto* sweep = burst.sweep->GetComponent<SpriteRenderer>();
    if (!flash || !ring || !sweep) continue;
    Show(*flash, burst.flash->transform.position(), scale * (0.5f + 0.6f * t),
         Color{1, 1, 1, std::max(0.0f, 1.0f - 3.0f * t)});
    Color ringColor = ring->color;
    ringColor.a = 1.0f - t;
    Show(*ring, burst.ring->transform.position(), scale * (0.3f + 1.2f * t), ringColor);
    Color sweepColor = sweep->color;
    sweepColor.a = 0.85f * (1.0f - t * t);
    Show(*sweep, burst.sweep->transform.position(), scale * std::min(1.0f, 2.5f * t) * 0.9f, sweepColor);
  }
  const auto done = std::remove_if(bursts_.begin(), bursts_.end(), [this](const Burst& b) {
    if (b.age < kBurstSeconds) return false;
    for (const Ref<GameObject>& part : {b.flash, b.ring, b.sweep})
      if (part) world().Destroy(part.get());
    return true;
  });
  bursts_.erase(done, bursts_.end());
}

void BattleFeedback::UpdateStreams(const GameplayManager& gm) {
  activeDots_ = 0;
  if (enabled) {
    const float spacing = kDotSpacing * GameplayManager::levelScale;
    for (const auto& [sourceId, targetId] : gm.TowersAndTargets) {
      const auto source = FindId(present_, sourceId), target = FindId(present_, targetId);
      if (source == present_.end() || target == present_.end()) continue;
      const Vec3 from = source->object->transform.position(), to = target->object->transform.position();
      const float length = Distance(from, to);
      if (length < spacing) continue;
      const Color color = BattleArt::SideColor(SideOfTag(source->object->tag));
      // Beads that drift from the source to the target, so the line shows the way the soldiers go.
      const float phase = std::fmod(clock_ * kDotSpeed * GameplayManager::levelScale, spacing);
      for (float d = phase; d < length; d += spacing) {
        if (activeDots_ == static_cast<int>(dots_.size()))
          dots_.emplace_back(&MakeSprite("StreamDot", "stream_dot", kUnderOrder));
        const float k = d / length;
        SpriteRenderer& dot = *dots_[activeDots_++];
        // Beads near either end fade in and out so the line neither starts nor stops abruptly.
        const float edge = std::min(1.0f, std::min(d, length - d) / spacing);
        Show(dot, from + (to - from) * k, 0.9f * GameplayManager::levelScale, Color{color.r, color.g, color.b, 0.9f * edge});
      }
    }
  }
  for (std::size_t i = activeDots_; i < dots_.size(); ++i)
    if (dots_[i] && dots_[i]->gameObject().activeSelf()) dots_[i]->gameObject().SetActive(false);
}

void BattleFeedback::UpdatePulses() {
  attackers_.clear();
  if (enabled) {
    world().FindGameObjectsWithTag("Enemy unit", found_);
    for (GameObject* unit : found_) attackers_.push_back(unit->transform.position());
  }
  const float radius = kThreatRadius * GameplayManager::levelScale;
  kept_.clear();
  for (const Present& present : present_) {
    GameObject* obj = present.object;
    if (!obj->CompareTag("Friendly tower")) continue;
    const Vec3 at = obj->transform.position();
    if (std::none_of(attackers_.begin(), attackers_.end(), [&](Vec3 a) { return Distance(a, at) < radius; })) continue;
    auto it = FindId(pulses_, present.id);
    if (it == pulses_.end()) buzz_.Attacked(Time::time);  // felt too, on a device with a motor
    Ref<SpriteRenderer> pulse = it != pulses_.end() && it->pulse ? it->pulse : Ref<SpriteRenderer>(&MakeSprite("ThreatPulse", "ring", kUnderOrder + 1));
    // Two beats a second, in a warning red, swelling out from the tower's foot.
    const float beat = 0.5f + 0.5f * std::sin(clock_ * 12.566f);
    Show(*pulse, at, GameplayManager::levelScale * (0.55f + 0.15f * beat), Color{1.0f, 0.25f, 0.2f, 0.45f + 0.45f * beat});
    kept_.push_back({present.id, pulse});
  }
  for (const Pulse& pulse : pulses_)
    if (!HasId(kept_, pulse.id) && pulse.pulse) world().Destroy(&pulse.pulse->gameObject());
  std::swap(pulses_, kept_);
  kept_.clear();
}
