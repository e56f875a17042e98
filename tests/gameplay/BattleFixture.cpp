/*
 * Builds a complete battle world for each test, without a real clock, and gives tests the means to
 * load levels, advance time and inspect the result. SetUp creates the managers, profile and scene
 * in the order they depend on each other; a test then loads a level through PlayLevel or
 * PlayShippedLevel, which return once the battle is running. Time moves through Frames, on which
 * Seconds and RunUntil are built, and each step is followed by Observe, which keeps a history of
 * units that outlasts the units themselves.
 */
#include "BattleFixture.h"

#include <algorithm>
#include <cmath>

#include "content/BattleScene.h"
#include "content/SoundBank.h"
#include "services/AudioManager.h"
#include "flow/GameManager.h"
#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "persistence/GameResources.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Clock.h"

void BattleFixture::SetUp() {
  // A stopped clock: the enemy's decisions and the sound variants are seeded from it, so every run
  // plays the same battle.
  Clock::SetTicks(kClockTicks);
  auto loaded = BattleContent::Load();
  ASSERT_TRUE(loaded.ok()) << loaded.Message();
  content = std::make_unique<BattleContent>(std::move(*loaded.value));

  world = std::make_unique<World>();
  Screen::SetSize(1080, 1920);
  GameManager::DEVICE_TYPE = ENUM_Device_Type::Phone;

  GameObject& cameraObj = world->CreateObject("Main Camera");
  cameraObj.tag = "MainCamera";
  cameraObj.transform.SetPosition({0.0f, 0.025f, -10.0f});
  cameraObj.AddComponent<Camera>().orthographicSize = 5.025f;

  GameObject& managers = world->CreateObject("Managers");
  loader = &managers.AddComponent<XmlLoader>();
  saver = &managers.AddComponent<XmlSaver>();
  audio = &managers.AddComponent<AudioManager>();
  managers.AddComponent<ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents>();
  SoundBank::Get().Fill(*audio);
  GameObject& resourcesObj = world->CreateObject("GameResources");
  resources = &resourcesObj.AddComponent<GameResources>();

  // A new player's profile, chosen as the loader would choose the local copy.
  XmlLoader::SetProfile(std::make_shared<Profile>(XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY)));
  // The profile must be in place before loading is reported as finished, since the resources'
  // set-up is awaited right after this.
  loader->SetFinishedLoading(true);
  ASSERT_TRUE(RunUntil([this] { return resources->setupFinished; }, 1.0f));
  audio->SetSoundSettings();

  content->RegisterTemplates(*world);
  world->Build(1, [this] { BattleScene::Build(*world, *content); });
  Frames(1);
  ASSERT_NE(GameplayManager::Instance, nullptr);
  // Drops sounds played while the scene was being built, so that Played counts only those of the
  // test.
  audioDevice.Clear();
}

void BattleFixture::TearDown() {
  // The world goes first, while the clock is still stopped and the content it was built from still
  // exists.
  world.reset();
  Clock::FollowSystem();
}

void BattleFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    world->Step(kStep);
    Observe();
  }
}

void BattleFixture::Observe() {
  // Frames already run during SetUp, before the scene and its manager have been built.
  if (!GameplayManager::Instance || !gm().UnitContainer) return;
  for (GameObject* child : gm().UnitContainer->children()) {
    Unit* u = child->GetComponent<Unit>();
    if (!u) continue;
    // Units are told apart by life() and not by address, so an object seen again with another life
    // value gets an entry of its own.
    const bool known = std::any_of(seen_.begin(), seen_.end(), [&](const SeenUnit& s) { return s.life == u->life(); });
    if (!known) seen_.push_back({u, u->homeTower, Time::time, u->life()});
  }
}

// Reads the history, so units that have since died are included, in the order they were first
// seen.
std::vector<BattleFixture::SeenUnit> BattleFixture::SentBy(int towerId) const {
  std::vector<SeenUnit> sent;
  for (const auto& s : seen_)
    if (s.homeTower == towerId) sent.push_back(s);
  return sent;
}

// Rounds up to whole frames, but first takes off a thousandth so that float error adds no extra
// one: a quotient of 60.0001 gives 60 frames, not 61.
void BattleFixture::Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kStep - 1e-3f))); }

// The condition is tested before each step and once more after the last, so nothing is stepped if
// it already holds, and a change in the final frame still counts.
bool BattleFixture::RunUntil(const std::function<bool()>& done, float seconds) {
  const int frames = static_cast<int>(std::ceil(seconds / kStep));
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

void BattleFixture::RunUntilUnpaused() {
  ASSERT_TRUE(RunUntil([this] { return gm().LevelReady && !gm().paused; }, 60.0f)) << "the battle never started";
}

void BattleFixture::PlayLevel(const LevelFile& level) {
  BattleTemplates::RegisterLevel(*world, kTestLevel, level, content->tunables);
  // Takes over the first slot of the phone list, the device type chosen in SetUp; the template
  // must be registered under that name before the level is loaded.
  gm().levelsPhone.at(0) = kTestLevel;
  gm().LoadLevel(0);
  RunUntilUnpaused();
}

void BattleFixture::PlayShippedLevel(int levelNo) {
  gm().LoadLevel(levelNo);
  RunUntilUnpaused();
}

// Fields not set here keep their defaults, and callers adjust them on the returned entry, such as
// archerLevel or canAttack.
LevelFile::TowerEntry BattleFixture::TowerEntry(LevelFile::Side side, float x, float y, int unitCount) {
  LevelFile::TowerEntry entry;
  entry.side = side;
  entry.x = x;
  entry.y = y;
  entry.unitCount = unitCount;
  return entry;
}

LevelFile BattleFixture::Level(std::vector<LevelFile::TowerEntry> towers) {
  LevelFile level;
  level.file = kTestLevel;
  level.tag = "Standard level";
  level.towers = std::move(towers);
  return level;
}

GameplayManager& BattleFixture::gm() const { return *GameplayManager::Instance; }

GameObject& BattleFixture::Level() const { return *gm().levelInst; }

// The index counts the level's children, which on loading follow the order of the list given to
// Level().
Tower& BattleFixture::TowerAt(int index) const {
  GameObject* child = Level().GetChild(index);
  EXPECT_NE(child, nullptr) << "the level has no child " << index;
  return *child->GetComponent<Tower>();
}

std::vector<Unit*> BattleFixture::Units() const {
  std::vector<Unit*> units;
  for (GameObject* child : gm().UnitContainer->children())
    if (!child->isDestroyPending())
      if (Unit* u = child->GetComponent<Unit>()) units.push_back(u);
  return units;
}

Unit& BattleFixture::SpawnUnit(bool friendly, Vec3 at, std::vector<Vec3> path, int homeTower) {
  GameObject* created = world->Instantiate(friendly ? gm().FriendUnit : gm().EnemyUnit, gm().UnitContainer.get(), at);
  Unit& unit = *created->GetComponent<Unit>();
  // Set before the next frame, because Observe copies the home tower only when it first sees the
  // unit.
  unit.homeTower = homeTower;
  unit.StartFollowPath(std::move(path));
  return unit;
}

int BattleFixture::Played(const std::string& name) const {
  int count = 0;
  // Accepts the bare name or the name followed by a space, so "bow" matches "bow 2" but not
  // "bowl".
  for (const std::string& clip : audioDevice.OneShotClips())
    if (clip == name || clip.rfind(name + " ", 0) == 0) ++count;
  return count;
}

bool BattleFixture::Logged(const std::string& line) const {
  for (const auto& l : Log::Lines())
    if (l.text == line) return true;
  return false;
}

bool BattleFixture::LoggedStartingWith(const std::string& start) const {
  for (const auto& l : Log::Lines())
    if (l.text.starts_with(start)) return true;
  return false;
}
