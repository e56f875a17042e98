/*
 * Takes a battle from loading to its result through coroutines. A load pauses the battle,
 * instantiates a level template under the container, sorts its children into registries by tag,
 * builds the path grid, then waits out the loading screen and the countdown. LevelReady is the
 * handshake with the waiting routines: set-up raises it once the grid is built, and clearing the
 * level or ending the battle drops it. A negative levelNo marks a tutorial, which changes replay,
 * event names and rewards. The drag arrow is separate state, refreshed in Update while it is
 * active.
 */
#include "gameplay/GameplayManager.h"

#include <cmath>

#include "services/AudioManager.h"
#include "services/GameFlow.h"
#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "gameplay/Countdown.h"
#include "gameplay/GameplayUIController.h"
#include "gameplay/PointerController.h"
#include "gameplay/Tower.h"
#include "helpers/SpriteSorting.h"
#include "gameplay/BattleWindows.h"
#include "navigation/Grid.h"
#include "persistence/GameResources.h"
#include "persistence/XmlSaver.h"
#include "platform/analytics/PublisherAnalytics.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteRenderer.h"

using ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents;
using ZEK::FirebaseAnalytics::LogType;
using ZEK::FirebaseAnalytics::Suffix;

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
// These statics outlive the component, so each needs its default put back here.
const bool kReset = StaticReset::Add([] {
  GameplayManager::Instance = nullptr;
  GameplayManager::gameOver = false;
  GameplayManager::levelScale = 1.0f;
});

// The engine's tolerance for "the same position".
constexpr float kSamePositionSqr = 9.99999944e-11f;

void LogEvent(const std::string& name, LogType type, Suffix suffix, bool saveStep) {
  FirebaseAnalyticsEvents::LogDependentEvent(name, type, suffix, saveStep);
}
}  // namespace

GameplayManager::GameplayManager() = default;
GameplayManager::~GameplayManager() = default;

void GameplayManager::Awake() {
  // A manager that fails to claim the instance must not install the hook below, because the hook
  // captures this.
  if (!ClaimInstance(Instance, *this)) return;
  AudioManager::BossLevelInPlace = [this] { return levelInst && levelInst->CompareTag("Boss level"); };
}

void GameplayManager::OnDestroy() {
  // The hook holds a pointer to this manager, so it has to go with it. The test keeps a duplicate
  // manager from removing the live one's hook, and it comes before ReleaseInstance while Instance
  // still tells the two apart.
  if (Instance == this) AudioManager::BossLevelInPlace = nullptr;
  ReleaseInstance(Instance, *this);
}

void GameplayManager::Start() {
  TowersAndTargets.clear();
  LevelReady = false;
  FriendTowersTwr.clear();
  EnemyTowersTwr.clear();
  // Keeps the shaft's own x scale, because UpdateArrow rewrites the whole scale vector each time.
  if (TowerArrowShaft) arrowShaftScaleX = TowerArrowShaft->transform.localScale.x;
}

void GameplayManager::Update() {
  if (arrowActive) UpdateArrow();
}

// --- levels ------------------------------------------------------------------------------------

const std::vector<std::string>& GameplayManager::LevelList() const {
  return GameFlow::DEVICE_TYPE == ENUM_Device_Type::Phone ? levelsPhone : levelsTablet;
}

const std::vector<std::string>& GameplayManager::TutorialList() const {
  return GameFlow::DEVICE_TYPE == ENUM_Device_Type::Phone ? tutorialLevelsPhone : tutorialLevelsTablet;
}

void GameplayManager::SetLevelContainerScale() {
  const float ratio = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
  // The scale is the screen's aspect ratio relative to a reference ratio for the device. A phone
  // of 1080 by 2160 gives 0.5 / 0.5625, about 0.89, and the container's x and y scale then become
  // about 0.62.
  levelScale = GameFlow::DEVICE_TYPE == ENUM_Device_Type::Phone ? ratio / 0.5625f : ratio / 0.75f;
  if (LevelContainer) LevelContainer->transform.localScale = {levelScale * 0.7f, levelScale * 0.7f, 1.0f};
}

void GameplayManager::ActivateDecoration(int index) {
  for (auto& d : levelDecorations)
    if (d) d->SetActive(false);
  // An index past the end of the list leaves all decorations off, so a level without one of its
  // own is still playable.
  if (index >= 0 && index < static_cast<int>(levelDecorations.size()) && levelDecorations[index])
    levelDecorations[index]->SetActive(true);
}

void GameplayManager::LoadLevel(int level) {
  PublisherAnalytics::Current().GameStarted(std::to_string(level));
  // Level numbers count from 0 but event names count from 1, so level 0 logs "lv_1_load".
  LogEvent("lv_" + std::to_string(level + 1) + "_load", LogType::Regular_Or_Ftu, Suffix::_imp, true);
  StartRoutine(LoadLevelCoroutine(level));
}

Routine GameplayManager::LoadLevelCoroutine(int level) {
  co_await WaitForEndOfFrame();
  // The pause holds until the Unpause after the countdown, which also keeps GameSpeed::FramesNow
  // at 1 for the whole load.
  Pause(true);
  tutorialLevel = false;
  levelNo = level;
  gameOver = false;
  lastResult.reset();
  SetLevelContainerScale();
  HideArrow();
  if (!PlaceLevel(LevelList(), level, "Level", "levels")) co_return;
  ActivateDecoration(level);
  // Upgrade levels are read anew on each load, before the towers are set up. Without a resources
  // instance the earlier values stay.
  if (GameResources::Instance) {
    BarracsLevel = GameResources::Instance->BarracsLevel();
    ArcherLevel = GameResources::Instance->ArcherTowerLevel();
  }
  co_await SetUpAndCountDown("Level: " + std::to_string(level + 1));
  Unpause(true);
}

bool GameplayManager::PlaceLevel(const std::vector<std::string>& list, int index, const char* kind,
                                 const char* plural) {
  // The index is checked against the list of this device, since phones and tablets may ship
  // different numbers of levels.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Error(std::string(kind) + " " + std::to_string(index) + " does not exist: only " +
               std::to_string(list.size()) + " " + plural + " are shipped for this device");
    return false;
  }
  levelInst = world().Instantiate(list[index], LevelContainer.get());
  if (!levelInst) return false;
  // Being first among the container's children matters: ClearLevel and DestroyTowerCRTN both find
  // the level as child 0.
  levelInst->SetSiblingIndex(0);
  return true;
}

void GameplayManager::LoadTutorial(int tutNo) {
  PublisherAnalytics::Current().GameStarted("tutorial");
  LogEvent("lv_tut_" + std::to_string(tutNo) + "_load", LogType::FtuOnly, Suffix::_imp, true);
  StartRoutine(LoadTutorialCRTN(tutNo));
}

Routine GameplayManager::LoadTutorialCRTN(int tutNo) {
  Pause(true);
  tutorialLevel = true;
  // Tutorials take negative numbers that end at -1. With three phone tutorials, number 0 becomes
  // -3 and number 2 becomes -1, so LoadNextLevel after the last one asks for level 0.
  // ResetLevelCRTN adds the same list size back, so both places have to use the same list.
  levelNo = tutNo - static_cast<int>(tutorialLevelsPhone.size());
  gameOver = false;
  lastResult.reset();
  SetLevelContainerScale();
  if (!PlaceLevel(TutorialList(), tutNo, "Tutorial", "tutorial levels")) co_return;
  ActivateDecoration(0);
  // Tutorials are played at fixed upgrade levels, whatever the player has reached.
  BarracsLevel = 1;
  ArcherLevel = 1;
  co_await SetUpAndCountDown(std::string("Level: ") + "Tutorial");
  LogEvent("lv_tut_" + std::to_string(tutNo) + "_start", LogType::FtuOnly, Suffix::_imp, false);
}

// What both level loads do once the level is in place: set it up, show the HUD, wait for the loading
// screen and the fade to go, then run the countdown to its end.
Routine GameplayManager::SetUpAndCountDown(std::string caption) {
  co_await SetUpLevelCRTN();
  co_await WaitUntil([this] { return LevelReady; });
  if (GameplayUIController::Instance) {
    GameplayUIController::Instance->SetUnitBar();
    GameplayUIController::Instance->SetLevelCounter(caption);
  }
  co_await WaitWhile([] { return GameFlow::loadingScreenActive; });
  co_await WaitWhile([] { return GameFlow::fadedOut; });
  // Cleared before the countdown object is activated; a true value left by the previous countdown
  // would end the wait below at once.
  Countdown::countdownFinished = false;
  if (CountdownObj) CountdownObj->SetActive(true);
  co_await WaitUntil([] { return Countdown::countdownFinished; });
  if (CountdownObj) CountdownObj->SetActive(false);
}

Routine GameplayManager::SetUpLevelCRTN() {
  FriendlyTowersObj.clear();
  EnemyTowersObj.clear();
  NeutralTowersObj.clear();
  WallsObj.clear();
  Tower::towerId = 0;
  if (levelInst) {
    const auto children = levelInst->children();
    for (GameObject* child : children) {
      const bool isTower =
          child->CompareTag("Friendly tower") || child->CompareTag("Enemy tower") || child->CompareTag("Neutral tower");
      if (isTower) {
        if (Tower* tower = child->GetComponent<Tower>()) {
          tower->SetID();
          if (GameObject* body = child->GetChild(0))
            if (auto* sr = body->GetComponent<SpriteRenderer>()) SpriteSorting::SetSpriteSortOrder(child->transform, *sr);
          tower->SetComponentSO();
        }
      }
      // Friendly and enemy towers are listed twice, as objects and as Tower components, because
      // the unit bar and TryRestartDeploy work on the components. Neutral towers are listed as
      // objects only. A component entry can be null, so readers test it.
      if (child->CompareTag("Friendly tower")) {
        FriendlyTowersObj.emplace_back(child);
        FriendTowersTwr.emplace_back(child->GetComponent<Tower>());
      } else if (child->CompareTag("Enemy tower")) {
        EnemyTowersObj.emplace_back(child);
        EnemyTowersTwr.emplace_back(child->GetComponent<Tower>());
      } else if (child->CompareTag("Neutral tower")) {
        NeutralTowersObj.emplace_back(child);
      } else if (child->CompareTag("Obstacle")) {
        WallsObj.emplace_back(child);
      }
    }
  }
  Bosses.clear();
  if (levelInst && levelInst->CompareTag("Boss level")) {
    // Bosses are looked for under UnitContainer and not in the level itself, so set-up waits until
    // that container has a child.
    co_await WaitUntil([this] { return UnitContainer && UnitContainer->childCount() > 0; });
    if (UnitContainer)
      for (GameObject* child : UnitContainer->children())
        if (child->CompareTag("Boss")) Bosses.emplace_back(child);
  }
  // The tower, wall and boss lists must be filled by now, because the layout copies their
  // positions.
  grid = std::make_unique<Grid>(GridLayoutOfLevel());
  PrecomputeTowerPaths();
  // Raised only after the grid and paths exist: the load routine, the unit bar and a running reset
  // wait for this flag and may use them as soon as it is true.
  LevelReady = true;
  co_await NextFrame();
}

GridLayout GameplayManager::GridLayoutOfLevel() const {
  GridLayout layout;
  layout.deviceType = GameFlow::DEVICE_TYPE;
  // Without a main camera the screen size is used in place of the camera's pixel size.
  if (const Camera* camera = Camera::main()) {
    layout.cameraPixelWidth = camera->pixelWidth();
    layout.cameraPixelHeight = camera->pixelHeight();
  } else {
    layout.cameraPixelWidth = Screen::width;
    layout.cameraPixelHeight = Screen::height;
  }
  layout.levelScale = levelScale;
  auto positions = [](const std::vector<Ref<GameObject>>& objects, std::vector<Vec3>& out) {
    for (const auto& o : objects)
      if (o) out.push_back(o->transform.position());
  };
  positions(FriendlyTowersObj, layout.friendlyTowers);
  positions(NeutralTowersObj, layout.neutralTowers);
  positions(EnemyTowersObj, layout.enemyTowers);
  positions(WallsObj, layout.walls);
  positions(Bosses, layout.bosses);
  return layout;
}

// Every path a unit can ask for at the start, from each tower's door to every tower and boss, is
// searched now, while the loading screen is up; captured towers stand where the old ones stood.
void GameplayManager::PrecomputeTowerPaths() {
  std::vector<Vec3> doors, targets;
  for (const auto* list : {&FriendlyTowersObj, &NeutralTowersObj, &EnemyTowersObj}) {
    for (const auto& o : *list) {
      if (!o) continue;
      targets.push_back(o->transform.position());
      // A door is the tower's position plus its deploy offset. An object without a Tower component
      // still counts as a target but adds no door, so five towers and one boss give five doors and
      // six targets.
      if (const Tower* t = o->GetComponent<Tower>()) doors.push_back(o->transform.position() + t->unitDeployOffset);
    }
  }
  for (const auto& boss : Bosses)
    if (boss) targets.push_back(boss->transform.position());
  grid->PrecomputePaths(doors, targets);
}

void GameplayManager::ClearLevel() {
  // Dropped first, so that unit bar updates hold at their wait while the level is being taken
  // away.
  LevelReady = false;
  if (LevelContainer && LevelContainer->childCount() > 0) world().Destroy(LevelContainer->GetChild(0));
  if (UnitContainer)
    for (GameObject* child : UnitContainer->children()) world().Destroy(child);
  FriendTowersTwr.clear();
  EnemyTowersTwr.clear();
  // WallsObj, Bosses and grid are not touched here; the next set-up replaces them.
  FriendlyTowersObj.clear();
  EnemyTowersObj.clear();
  NeutralTowersObj.clear();
}

void GameplayManager::LoadNextLevel() {
  // Logged before the load changes levelNo: leaving level 4 logs "lv_5_next" and then loads level
  // 5.
  LogEvent("lv_" + std::to_string(levelNo + 1) + "_next", LogType::Regular_Or_Ftu, Suffix::_click, false);
  ClearLevel();
  LoadLevel(levelNo + 1);
}

void GameplayManager::ResetLevel() { StartRoutine(ResetLevelCRTN()); }

Routine GameplayManager::ResetLevelCRTN() {
  // A second request during a running reset is dropped. The flag also keeps the unit bar from
  // deciding the battle, since the emptied registries would otherwise read as a defeat.
  if (resetting) co_return;
  LogEvent("lv_" + std::to_string(levelNo + 1) + (GameFlow::retryLevel ? "_retry" : "_reset"),
           LogType::Regular_Or_Ftu, Suffix::_click, false);
  GameFlow::retryLevel = false;
  resetting = true;
  ClearLevel();
  if (levelNo < 0) {
    // The tutorial being played starts again, whichever it is.
    LoadTutorial(levelNo + static_cast<int>(tutorialLevelsPhone.size()));
  } else {
    LoadLevel(levelNo);
  }
  if (BattleWindows::Current) BattleWindows::Current->CloseSettings();
  // The load above only starts a routine, so the new level is not in place yet. ClearLevel has
  // already dropped LevelReady, so this wait ends on the new set-up and not on the old value.
  co_await WaitUntil([this] { return LevelReady; });
  _resetLevel.Invoke();
  // The resetting flag stays up for another half second after the level is ready, and updates in
  // that time still decide nothing.
  co_await WaitForSeconds(0.5f);
  resetting = false;
}

void GameplayManager::GoToMenu() {
  if (GameFlow::Current) GameFlow::Current->GoToMenu();
}

void GameplayManager::Pause(bool invoke) {
  Log::Info("pause");
  // Listeners run before the flag changes, so one that reads paused sees the old value. With
  // invoke false the flag changes without telling them. Unpause keeps the same order.
  if (invoke) _pause.Invoke();
  paused = true;
}

void GameplayManager::Unpause(bool invoke) {
  Log::Info("unpause");
  if (invoke) _unpause.Invoke();
  paused = false;
}

void GameplayManager::GameOver(bool win) {
  _levelEnd.Invoke();
  lastResult = win;
  // These two flags stop the unit bar: its loop starts no update once gameOver is true, and an
  // update that reaches its first wait holds until LevelReady returns.
  LevelReady = false;
  gameOver = true;
  HideArrow();
  const bool tutorial = levelNo < 0;
  const std::string label = tutorial ? std::string("tutorial") : std::to_string(levelNo + 1);
  PublisherAnalytics::Current().GameFinished(win, 3.0f, label);
  const std::string outcome = win ? "win" : "lose";
  if (tutorial) {
    LogEvent("lv_tut_" + outcome, LogType::FtuOnly, Suffix::_imp, false);
  } else {
    LogEvent("lv_" + std::to_string(levelNo + 1) + "_" + outcome, LogType::Regular_Or_Ftu, Suffix::_imp, false);
  }
  StartRoutine(OpenGameCompletePannel(win));
}

Routine GameplayManager::OpenGameCompletePannel(bool win) {
  Pause(true);
  if (AudioManager::Instance) {
    AudioManager::Instance->DimmMusic();
    AudioManager::Instance->Play(win ? "win" : "lose");
  }
  int coins = 0;
  GameResources* res = GameResources::Instance;
  if (win && res) {
    // The stored value is one past the highest level won. Winning level 4 with 4 stored raises it
    // to 5, while winning level 2 again leaves it alone.
    if (levelNo >= res->LevelReached()) res->SetLevelReached(levelNo + 1);
    auto& star1 = *res->Star1InLevels();
    auto& star2 = *res->Star2InLevels();
    auto& star3 = *res->Star3InLevels();
    // A level started past the end of the lists (straight from the command line, say) grows all three
    // lists up to it, so its entry exists and the level reached stays next to the lists.
    if (levelNo >= 0)
      for (auto* stars : {&star1, &star2, &star3})
        if (static_cast<int>(stars->size()) < levelNo + 1) stars->resize(static_cast<std::size_t>(levelNo) + 1, false);
    // A tutorial has no star entries, so it pays a flat 150 on each win; a negative levelNo must
    // never be used as an index below.
    if (levelNo < 0) {
      coins = 150;
    } else {
      for (auto* stars : {&star1, &star2, &star3}) {
        // Each star pays 50 the first time it is set: a first win gives 150, a repeat win 0, and a
        // level with one star already set 100. The auto&& also binds to a proxy object, such as
        // std::vector<bool> returns.
        auto&& entry = (*stars)[static_cast<std::size_t>(levelNo)];
        if (!entry) coins += 50;
        entry = true;
      }
    }
  }
  // A loss reaches this line too, with coins still 0, and is saved like a win. Saving comes before
  // the one-second wait, so it does not depend on the end window opening.
  if (res) res->AddCoins(coins);
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
  co_await WaitForSeconds(1.0f);
  if (BattleWindows::Current) {
    BattleWindows::Current->UpdateStats();
    BattleWindows::Current->OpenEndGamePannel(win, coins, levelNo);
  }
}

// --- player gestures ---------------------------------------------------------------------------

GameplayManager::Drag GameplayManager::CurrentDrag() const {
  if (!arrowActive || !arrowSource_) return {};
  return {arrowSource_.get(), PointerController::HoveredTower.get()};
}

void GameplayManager::ShowArrow(Tower& source) {
  arrowActive = true;
  arrowSource_ = &source;
  if (TowerArrow) TowerArrow->SetActive(true);
  // The start is a copied position, not a link to the tower, so ReplaceTowerWithEnemy can compare
  // a captured tower's place with it.
  towerArrowStartPos = source.transform().position();
}

void GameplayManager::HideArrow() {
  arrowActive = false;
  arrowSource_ = nullptr;
  if (TowerArrow) TowerArrow->SetActive(false);
}

void GameplayManager::UpdateArrow() {
  const Vec3 start = towerArrowStartPos;
  Vec3 end{};
  // The arrow snaps to a hovered object and otherwise follows the pointer in world space. Hovering
  // the source gives a length of zero, which ends the drag display.
  if (PointerController::HoveredTower) {
    end = PointerController::HoveredTower->transform.position();
    if ((end.xy() - start.xy()).SqrLength() < kSamePositionSqr) HideArrow();
  } else if (Camera::main()) {
    end = Camera::main()->ScreenToWorldPoint(Vec3(world().pointer().position()));
  }
  const float angle = std::atan2(end.y - start.y, end.x - start.x);
  if (TowerArrow) {
    // Turning by -90 degrees suits a sprite that points up when unrotated: a drag straight up has
    // angle 90 and gets rotation 0, a drag to the right gets -90.
    TowerArrow->transform.SetRotation(angle * 57.29578f - 90.0f);
    TowerArrow->transform.SetPosition({end.x, end.y, 0.0f});
  }
  const float d = Vec2::Distance(start.xy(), end.xy());
  // The shaft covers the distance less 0.4244, and towerDistToScale1 is the length that needs a y
  // scale of 1, so it must not be zero. With it at 2, a distance of 2.4244 gives 1. Shorter drags
  // than the gap are held at 0, as a negative scale would flip the shaft.
  arrowShaftScaleY = std::max(d - 0.4244f, 0.0f) / towerDistToScale1;
  if (TowerArrowShaft) TowerArrowShaft->transform.localScale = {arrowShaftScaleX, arrowShaftScaleY, 0.0f};
}

void GameplayManager::DeployUnits(GameObject& target) {
  if (!SelectedTower) return;
  if (Tower* tower = SelectedTower->GetComponent<Tower>()) tower->DeployUnits(target);
}

void GameplayManager::UnselectTower() { SelectedTower = nullptr; }

void GameplayManager::CloseAllUpgradeWheels(GameObject* self) {
  for (auto& obj : FriendlyTowersObj) {
    // The wheel of self stays open; passing null closes the wheels of all friendly towers.
    if (!obj || obj.get() == self) continue;
    if (Tower* tower = obj->GetComponent<Tower>()) tower->CloseUpgradeWheel();
  }
}

void GameplayManager::ShakeLevel() {
  for (auto* container : {LevelContainer.get(), UnitContainer.get()})
    if (container)
      if (auto* anim = container->GetComponent<Animator>()) anim->SetTrigger("Shake");
}
