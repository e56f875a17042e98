/*
 * Builds the phone's level map over a profile made for each case and checks the look of its
 * buttons, the boss giant's stomping, the logging of clicks and the scroll position. Build must
 * come first in a test: it makes the world, sets up the game state from the profile and only then
 * creates the map. Later changes go through the game resources and reach the buttons when a
 * refresh is asked for. A test may call Build repeatedly, each time with a new world that makes
 * earlier pointers and references invalid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelMapView.h"
#include "flow/GameManager.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/map/BossLevelButton.h"
#include "menu_ui/map/RegularLevelButton.h"
#include "persistence/GameResources.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UICanvas.h"
#include "support/HeadlessServices.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;
// Lives as long as the program, so it outlasts every world that is given a pointer to it.
NullRenderer renderer;

// The level map of a phone menu over the game state of a profile made by the test: `levels` buttons
// (true marks a boss level), of which the game flow counts `playable`.
class LevelMapTest : public ::testing::Test, protected HeadlessServices {
 protected:
  // Replaces any earlier world and leaves resources and menu pointing into the new one. The edit
  // function changes the empty profile before anything has read it, and may be left empty for a
  // new player.
  void Build(const std::vector<bool>& levels, int playable, const std::function<void(Profile&)>& edit,
             Tunables::MapSettings giants = {0.5f, 0.5f, 2}) {
    // Needed before the next line, because make_unique would construct the new world while the old
    // one was still alive.
    world.reset();  // one World at a time
    world = std::make_unique<World>();
    Screen::SetSize(1080, 1920);  // after the World, which sets the default size
    world->SetRenderer(&renderer);
    GameObject& managers = world->CreateObject("Managers");
    auto& loader = managers.AddComponent<XmlLoader>();
    managers.AddComponent<XmlSaver>();
    resources = &managers.AddComponent<GameResources>();
    auto profile = std::make_shared<Profile>(XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY));
    if (edit) edit(*profile);
    XmlLoader::SetProfile(profile);
    // The profile is handed over in memory, so the loader is told that it has finished; the setup
    // waited for below would otherwise have no sign that the profile is there.
    loader.SetFinishedLoading(true);
    world->CreateObject("GameManager").AddComponent<GameManager>().NumberOfLevels = playable;
    // As in the game, the map is first shown once the game state is set up.
    for (int i = 0; i < 30 && !resources->setupFinished; ++i) Frames(1);
    ASSERT_TRUE(resources->setupFinished);
    GameObject& canvas = world->CreateObject("Menu");
    canvas.AddComponent<UICanvas>().referenceResolution = {1080.0f, 1920.0f};
    menu = &canvas.AddComponent<MenuUIController>();
    GameObject& view = world->CreateObject("MapView", &canvas);
    RectTransform::Of(view).Stretch();
    LevelMapView::Build(view, *menu, levels, giants);
    // Lets the new buttons start up and take their first look from the game state.
    Frames(3);
  }
  void TearDown() override { world.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kStep);
  }
  // Finds a button by its object name, counting levels from 1. If there is none, the failure is
  // recorded and the first object is returned, simply because a reference has to be.
  GameObject& ButtonOf(int levelNo) const {
    for (const auto& o : world->objects())
      if (o->name == "Level" + std::to_string(levelNo) + "Button") return *o;
    ADD_FAILURE() << "no button for level " << levelNo;
    return *world->objects().front();
  }
  // Only for levels marked true in Build: the component is dereferenced unchecked, and a regular
  // button has none.
  BossLevelButton& Boss(int levelNo) const { return *ButtonOf(levelNo).GetComponent<BossLevelButton>(); }
  static Profile::StarList Stars(std::vector<bool> won) { return std::make_shared<std::vector<bool>>(std::move(won)); }
  float ContentY() const { return menu->MapContainerScroll->content->anchoredPosition.y; }

  // Owns all the objects; the two pointers below only look into it.
  std::unique_ptr<World> world;
  GameResources* resources = nullptr;
  MenuUIController* menu = nullptr;
};

// What a regular button shows: pressable, and which stars (nothing when its stars are hidden).
struct Look {
  // An empty star list means that the stars are hidden, which differs from three false values:
  // stars shown with none won.
  bool pressable;
  std::vector<bool> stars;
  bool operator==(const Look&) const = default;
};

// googletest finds this by its name and uses it in failure messages, for example "pressable stars
// * - *".
void PrintTo(const Look& l, std::ostream* out) {
  *out << (l.pressable ? "pressable" : "locked") << " stars";
  for (bool s : l.stars) *out << (s ? " *" : " -");
}

// For regular buttons only, as it reads the star container without checking that the component
// exists.
Look LookOf(const GameObject& button) {
  Look look{button.GetComponent<Button>()->interactable, {}};
  const auto* regular = button.GetComponent<RegularLevelButton>();
  if (regular->StarContainer->activeSelf())
    for (const GameObject* star : regular->StarContainer->children()) look.stars.push_back(star->activeSelf());
  return look;
}

TEST_F(LevelMapTest, ButtonsShowLockedCurrentOrDoneWithTheStarsWon) {
  struct Case {
    const char* name;
    // LevelReached is the number of levels won, so a value of 2 makes levels 1 and 2 done and
    // level 3 the current one.
    int levelReached, playable;
    std::vector<bool> star1, star2, star3;
    std::vector<Look> looks;  // levels 1 to 5
  };
  const Look locked{false, {}}, current{true, {}};
  // A level beyond the end of a star list counts as having no star, so the third player's levels 2
  // and 3 are done but bare. In the last case nine levels are won and three are playable, which
  // leaves no current level among the five.
  const std::vector<Case> cases = {
      {"a new player", 0, 5, {}, {}, {}, {current, locked, locked, locked, locked}},
      {"two levels won", 2, 5, {true, true}, {true, false}, {true, true}, {{true, {true, true, true}}, {true, {true, false, true}}, current, locked, locked}},
      {"star lists shorter than the levels won", 3, 5, {true}, {true}, {}, {{true, {true, true, false}}, {true, {false, false, false}}, {true, {false, false, false}}, current, locked}},
      {"levels past the playable ones stay locked", 9, 3, {true, true, true}, {true, true, true}, {true, true, true},
       {{true, {true, true, true}}, {true, {true, true, true}}, {true, {true, true, true}}, locked, locked}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({false, false, false, false, false}, c.playable, [&c](Profile& p) {
      p.LevelReached = c.levelReached;
      p.Star1InLevels = Stars(c.star1);
      p.Star2InLevels = Stars(c.star2);
      p.Star3InLevels = Stars(c.star3);
    });
    // Levels count from 1 and the expected looks from 0.
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(LookOf(ButtonOf(level)), c.looks[level - 1]) << "level " << level;
  }
}

TEST_F(LevelMapTest, UpdateMapAndTheReturnToTheMenuRefreshEveryButton) {
  Build({false, false, true, false}, 4, {});
  EXPECT_FALSE(ButtonOf(2).GetComponent<Button>()->interactable);
  // The new progress shows on the map after UpdateMap. The second half of the test goes through
  // the return-to-menu event instead, which must refresh the buttons by itself.
  resources->SetLevelReached(1);
  menu->UpdateMap();
  EXPECT_TRUE(ButtonOf(2).GetComponent<Button>()->interactable);
  resources->SetLevelReached(3);
  resources->Star1InLevels()->assign({true, true, true});
  GameManager::returnToMenu.Invoke();
  EXPECT_TRUE(ButtonOf(4).GetComponent<Button>()->interactable);
  // Three levels won include the boss level, so its button must have been refreshed along with the
  // regular ones.
  EXPECT_FALSE(Boss(3).trollActive) << "the won boss level's giant still stomps";
}

TEST_F(LevelMapTest, ABossGiantStompsInRoundsUntilItsLevelIsWon) {
  Build({false, true}, 2, [](Profile& p) { p.LevelReached = 1; });
  BossLevelButton& boss = Boss(2);
  SkeletonAnimation& giant = *boss.characters.front();
  EXPECT_TRUE(boss.trollActive);
  EXPECT_TRUE(boss.PlatformContainer->activeSelf());
  EXPECT_TRUE(ButtonOf(2).GetComponent<Button>()->interactable) << "the current boss level cannot be chosen";
  EXPECT_EQ(giant.AnimationName(), "giant_idle");

  // A round: two stomps after the pause, each shaking the flag as the foot lands.
  std::vector<std::string> seen;
  int shakes = 0;
  std::string flagWas;
  // Ninety frames are three seconds, enough for the pause and a full round.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    // Keeps a name only when it changes, so the list reads as the sequence of animations.
    if (seen.empty() || seen.back() != giant.AnimationName()) seen.push_back(giant.AnimationName());
    const std::string flag = boss.ActiveFlag->GetComponent<Animator>()->currentStateName();
    // Counts the moments when a shake begins, not the frames it lasts.
    if (flag == "Shake" && flagWas != "Shake") ++shakes;
    flagWas = flag;
  }
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], "giant_idle");
  EXPECT_EQ(seen[1], "giant_smash");
  // The search skips the first two entries, because the idle before the first stomp would
  // otherwise be taken for the end of the round. The size check above makes that skip valid.
  EXPECT_NE(std::find(seen.begin() + 2, seen.end(), "giant_idle"), seen.end()) << "the round never ended";
  EXPECT_GE(shakes, 2);

  // Hidden, the button keeps its look and its stomping when asked to refresh.
  ButtonOf(2).SetActive(false);
  // The level is now won, but the button is inactive, so the refresh must leave it as it was. The
  // same call takes effect once the button is active again.
  resources->SetLevelReached(2);
  resources->Star1InLevels()->assign({true, true});
  boss.UpdateState();
  EXPECT_TRUE(boss.trollActive);
  ButtonOf(2).SetActive(true);

  // Won: the giant lies fallen, the platform goes and no stomp routine runs.
  boss.UpdateState();
  EXPECT_FALSE(boss.trollActive);
  EXPECT_FALSE(boss.IsRoutineRunning(boss.trollSmashRoutine));
  EXPECT_FALSE(boss.PlatformContainer->activeSelf());
  EXPECT_EQ(giant.AnimationName(), "giant_fall-idle");
  // Two more seconds, in which a routine still running would have changed the animation.
  Frames(60);
  EXPECT_EQ(giant.AnimationName(), "giant_fall-idle");
  EXPECT_TRUE(boss.ActiveFlag->GetChild(1)->activeSelf()) << "the won boss level shows no stars";
}

TEST_F(LevelMapTest, OnlyARegularLevelsChoiceLogsItsClick) {
  Build({false, true}, 2, [](Profile& p) { p.LevelReached = 1; });
  // Drops what was logged while the map was being built, so only the two choices below can be
  // found.
  analytics.ClearLoggedEvents();
  int regular = 0, boss = 0;
  RegularLevelButton::levelSelected.Subscribe([&regular] { ++regular; });
  BossLevelButton::levelSelected.Subscribe([&boss] { ++boss; });
  // Level 1 is regular and level 2 a boss level. Each must raise its own class's event once, and
  // only the first may log a click.
  ButtonOf(1).GetComponent<RegularLevelButton>()->SelectLevel();
  Boss(2).SelectLevel();
  EXPECT_EQ(regular, 1);
  EXPECT_EQ(boss, 1);
  std::vector<std::string> clicks;
  for (const auto& e : analytics.loggedEvents())
    if (e.starts_with("lv_") && e.ends_with("_click")) clicks.push_back(e);  // not the first-run funnel's copy
  EXPECT_EQ(clicks, std::vector<std::string>{"lv_1_click"});
}

TEST_F(LevelMapTest, SetMapPositionScrollsToTheCurrentLevelsTile) {
  // Twelve levels: the summit and four tiles of three, level 1 on the bottom tile (4).
  struct Case {
    int levelReached;
    // Level 1 on tile 4 gives -2, level 4 on tile 3 gives -1, level 8 on tile 2 gives 0 and level
    // 12 on tile 1 gives 1: one more for each tile higher up.
    int a;  // tiles below the current level's tile, less three
  };
  const std::vector<Case> cases = {{0, -2}, {3, -1}, {7, 0}, {11, 1}, {12, 1}};  // 12: no tile holds level 13: T - 4
  for (const Case& c : cases) {
    SCOPED_TRACE("level reached " + std::to_string(c.levelReached));
    Build(std::vector<bool>(12, false), 12, [&c](Profile& p) { p.LevelReached = c.levelReached; });
    // Moves the map away first, so a SetMapPosition that did nothing could not pass.
    menu->MapContainerScroll->content->anchoredPosition.y = 1234.0f;
    menu->SetMapPosition();
    // Each tile higher up takes one row off the base position.
    const float wanted = menu->MapBasePosition() - menu->mapTilesRowSize * static_cast<float>(c.a);
    // How far the content can scroll: the height of all the tiles less the height of the visible
    // part. Near either end of the map the wanted position can lie outside this range, so the
    // expected value is held between 0 and it.
    const float room = menu->MapTilesContainer->GetComponent<RectTransform>()->size().y -
                       menu->MapContainerScroll->gameObject().GetComponent<RectTransform>()->size().y;
    EXPECT_NEAR(ContentY(), std::clamp(wanted, 0.0f, room), 0.01f);
  }
}

}  // namespace
