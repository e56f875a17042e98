/*
 * Builds and drives a complete battle for input tests without a window. SetUp puts together
 * content, world, camera, a new player's profile and the battle scene, in that order because the
 * later steps read the earlier ones. Load or Play then brings in a level made from tower entries.
 * After that a test sets mouse or touch state, each call stepping the world by one frame, and
 * reads the result through gm(), hud(), TowerAt and FieldUnits, which are valid only while the
 * battle exists.
 */
#include "gameplay/InputBattleFixture.h"

#include <cmath>

#include "content/BaseScene.h"
#include "content/BattleScene.h"
#include "content/BattleTemplates.h"
#include "flow/GameManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GameplayUIController.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/PointerInput.h"
#include "platform/storage/DataFolder.h"
#include "persistence/GameResources.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"

namespace {
constexpr const char* kLevel = "Input test level";
}

void InputBattleFixture::SetUp() {
  Log::SetEcho(false);
  auto loaded = BattleContent::Load();
  ASSERT_TRUE(loaded.ok()) << loaded.Message();
  content = std::make_unique<BattleContent>(std::move(*loaded.value));
  world = std::make_unique<World>();
  Screen::SetSize(1080, 1920);
  GameManager::DEVICE_TYPE = ENUM_Device_Type::Phone;
  BaseScene::FrameCamera(*world, ENUM_Device_Type::Phone);
  // Towers read their production rates from the game resources, which need a profile: a new player's.
  DataFolder::SetPath(temp.path());
  GameObject& managers = world->CreateObject("Managers");
  auto& loader = managers.AddComponent<XmlLoader>();
  managers.AddComponent<XmlSaver>();
  auto& resources = managers.AddComponent<GameResources>();
  XmlLoader::SetProfile(std::make_shared<Profile>(XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY)));
  loader.SetFinishedLoading(true);
  // The profile is set and marked as loaded before this wait, which ends once the resources report
  // their setup finished, or fails after about 30 frames.
  ASSERT_TRUE(RunUntil([&resources] { return resources.setupFinished; }, 1.0f));
  content->RegisterTemplates(*world);
  world->Build(1, [this] { BattleScene::Build(*world, *content); });
  Frames(1);
  // gm() and hud() dereference these pointers unchecked, so SetUp stops here if the scene did not
  // provide them.
  ASSERT_NE(GameplayManager::Instance, nullptr);
  ASSERT_NE(GameplayUIController::Instance, nullptr);
}

void InputBattleFixture::TearDown() {
  // The world goes first, while the data folder path and the content its scene was built from are
  // still in place.
  world.reset();
  DataFolder::SetPath({});
  Log::SetEcho(true);
}

LevelFile::TowerEntry InputBattleFixture::Entry(LevelFile::Side side, float x, float y, int unitCount) {
  LevelFile::TowerEntry entry;
  entry.side = side;
  entry.x = x;
  entry.y = y;
  entry.unitCount = unitCount;
  if (side == LevelFile::Side::Enemy) entry.canAttack = false;
  return entry;
}

void InputBattleFixture::Load(std::vector<LevelFile::TowerEntry> towers) {
  LevelFile level;
  level.file = kLevel;
  level.tag = "Standard level";
  level.towers = std::move(towers);
  // The level is registered under its name before slot 0 of the phone list is pointed at that name
  // and loaded. The phone list goes with the device type chosen in SetUp.
  BattleTemplates::RegisterLevel(*world, kLevel, level, content->tunables);
  gm().levelsPhone.at(0) = kLevel;
  gm().LoadLevel(0);
  ASSERT_TRUE(RunUntil([this] { return gm().LevelReady; }, 5.0f)) << "the level was never set up";
}

void InputBattleFixture::Play(std::vector<LevelFile::TowerEntry> towers) {
  Load(std::move(towers));
  ASSERT_TRUE(RunUntil([this] { return !gm().paused; }, 30.0f)) << "the battle never started";
}

void InputBattleFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) world->Step(kStep);
}

// Rounds up to whole frames: 0.5 s gives 15, and 0.11 s is 3.3 frames, so 4. The small subtraction
// keeps a float error from turning an exact 12 into 13.
void InputBattleFixture::Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kStep - 1e-3f))); }

// The condition is tested before each frame and once more at the end, so one that already holds
// costs no frame and the last frame still counts. It is called again after it first succeeds, so
// it must not change anything.
bool InputBattleFixture::RunUntil(const std::function<bool()>& done, float seconds) {
  const int frames = static_cast<int>(std::ceil(seconds / kStep));
  for (int i = 0; i < frames && !done(); ++i) Frames(1);
  return done();
}

GameplayManager& InputBattleFixture::gm() const { return *GameplayManager::Instance; }
GameplayUIController& InputBattleFixture::hud() const { return *GameplayUIController::Instance; }

// The index counts children of the level instance, and the tests take it to follow the order of
// the entries given to Play.
Tower& InputBattleFixture::TowerAt(int index) const {
  GameObject* child = gm().levelInst->GetChild(index);
  EXPECT_NE(child, nullptr) << "the level has no child " << index;
  return *child->GetComponent<Tower>();
}

int InputBattleFixture::FieldUnits(bool friendly) const {
  int count = 0;
  for (GameObject* child : gm().UnitContainer->children()) {
    const Unit* u = child->GetComponent<Unit>();
    // Units that are dead or about to be destroyed can still be in the container and are left out.
    // With friendly false, every unit without the friendly tag counts.
    if (u && !u->dead && !child->isDestroyPending() && child->CompareTag("Friendly unit") == friendly) ++count;
  }
  return count;
}

Vec2 InputBattleFixture::ScreenOf(Vec2 worldPoint) const {
  const Vec3 s = Camera::main()->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0.0f});
  return {s.x, s.y};
}

Vec2 InputBattleFixture::ScreenOf(const Tower& tower) const { return ScreenOf(tower.transform().position().xy()); }

void InputBattleFixture::MouseDown(Vec2 screen) {
  leftDown_ = true;
  // SetMouse takes the state of both buttons at once, so the fixture remembers each and passes the
  // other on unchanged.
  world->pointer().SetMouse(screen, leftDown_, rightDown_);
  Frames(1);
}

void InputBattleFixture::MouseMove(Vec2 screen) {
  world->pointer().SetMouse(screen, leftDown_, rightDown_);
  Frames(1);
}

void InputBattleFixture::MouseUp(Vec2 screen) {
  leftDown_ = false;
  world->pointer().SetMouse(screen, leftDown_, rightDown_);
  Frames(1);
}

void InputBattleFixture::RightButton(Vec2 screen, bool down) {
  rightDown_ = down;
  // A left button that is held stays held here, which lets a test mix both buttons in one gesture.
  world->pointer().SetMouse(screen, leftDown_, rightDown_);
  Frames(1);
}

void InputBattleFixture::Finger(int index, Vec2 screen, bool down) {
  // Calling this again with down still true moves the finger; touches do not affect the remembered
  // mouse buttons.
  world->pointer().SetTouch(index, screen, down);
  Frames(1);
}
