/*
 * Calls the tutorial pictures' operations by hand and reads the outcome from text labels or from
 * which objects are active. Pictures and labels live in the fixture's World, which is new for each
 * test, and the tests connect them by setting the pictures' pointers. The capture and all-towers
 * pictures need one world step before their numbers are right; the others are used without one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "tutorials/Tut1AllTowers.h"
#include "tutorials/Tut1CancelDeploy.h"
#include "tutorials/Tut1Deploy5.h"
#include "tutorials/Tut1DeployAll.h"
#include "tutorials/Tut1TowerCapture.h"
#include "tutorials/Tut1WinCondition.h"

namespace {

// The pictures' operations, called as their animations call them, on labels that show the numbers.
class Tut1IllustrationsTest : public ::testing::Test {
 protected:
  Text& Label(const char* name) { return world.CreateObject(name).AddComponent<Text>(); }
  template <class T>
  T& Picture() {
    // T appears only in the return type, so callers must name it. Each call makes another object,
    // even for the same type.
    return world.CreateObject("Picture").AddComponent<T>();
  }
  // Gives a three-tower picture its labels; the returned function reads them: "friend neutral enemy".
  template <class T>
  std::function<std::string()> ThreeLabels(T& picture) {
    Text& f = Label("Friend");
    Text& n = Label("Neutral");
    Text& e = Label("Enemy");
    picture.FriendText = &f;
    picture.NeutralText = &n;
    picture.EnemyText = &e;
    // Capturing these references binds to the Text components themselves, not to the local names,
    // so the function can still be called after this one returns, for as long as world lives.
    return [&f, &n, &e] { return f.text + " " + n.text + " " + e.text; };
  }
  World world;
};

TEST_F(Tut1IllustrationsTest, CounterPicturesCountDownFromTheirOwnStartAndResetToIt) {
  // The reference to the shared base lets four picture types go through one loop, each with its
  // own starting numbers.
  struct Case {
    const char* name;
    Tut1CounterPair& picture;
    int friendStart, enemyStart;
  } cases[] = {{"cancel", Picture<Tut1CancelDeploy>(), 10, 10},
               {"half", Picture<Tut1Deploy5>(), 10, 10},
               {"all", Picture<Tut1DeployAll>(), 7, 10},
               {"win", Picture<Tut1WinCondition>(), 10, 4}};
  for (const Case& c : cases) {
    // Fresh labels for each row keep one picture's numbers from being read as another's.
    Text& f = Label("Friend");
    Text& e = Label("Enemy");
    c.picture.FriendText = &f;
    c.picture.EnemyText = &e;
    // Two steps for the friend and one for the enemy would expose swapped counters: the "all" row
    // goes from 7 and 10 to 5 and 9.
    c.picture.DecFriend();
    c.picture.DecFriend();
    c.picture.DecEnemy();
    EXPECT_EQ(f.text, std::to_string(c.friendStart - 2)) << c.name;
    EXPECT_EQ(e.text, std::to_string(c.enemyStart - 1)) << c.name;
    c.picture.ResetIt();
    EXPECT_EQ(f.text, std::to_string(c.friendStart)) << c.name;
    EXPECT_EQ(e.text, std::to_string(c.enemyStart)) << c.name;
  }
}

TEST_F(Tut1IllustrationsTest, TheWinPictureSwapsTheTowersAndItsResetHidesTheVictory) {
  auto& win = Picture<Tut1WinCondition>();
  win.newFriend = &world.CreateObject("NewFriend");
  win.oldEnemy = &world.CreateObject("OldEnemy");
  win.VictoryScreen = &world.CreateObject("Victory");
  win.SwapTowers();
  EXPECT_TRUE(win.newFriend->activeSelf());
  EXPECT_FALSE(win.oldEnemy->activeSelf());
  // The reset follows a swap, so it has to undo it: the new tower goes off and the old one comes
  // back.
  win.ResetIt();
  EXPECT_FALSE(win.newFriend->activeSelf());
  EXPECT_TRUE(win.oldEnemy->activeSelf());
  EXPECT_FALSE(win.VictoryScreen->activeSelf());
}

TEST_F(Tut1IllustrationsTest, TheCapturePictureStopsAtZeroAndShowsTheSendersCountAboveIt) {
  auto& capture = Picture<Tut1TowerCapture>();
  const auto shown = ThreeLabels(capture);
  world.Step(1.0f / 30.0f);  // its first frame sets the counter to 3
  // From "3 6 3" a call takes one off all three numbers. The fourth finds the outer two at 0 and
  // leaves them there, while the middle one still drops from 3 to 2.
  for (const char* expected : {"2 5 2", "1 4 1", "0 3 0", "0 2 0"}) {
    capture.DecrementCounter();
    EXPECT_EQ(shown(), expected);
  }
  capture.ResetCounter();
  EXPECT_EQ(shown(), "3 6 3");
}

TEST_F(Tut1IllustrationsTest, TheAllTowersPictureShowsWhereSoldiersAddAndTake) {
  auto& all = Picture<Tut1AllTowers>();
  const auto shown = ThreeLabels(all);
  // The starting numbers are read after one step.
  world.Step(1.0f / 30.0f);
  EXPECT_EQ(shown(), "10 10 10");
  all.FriendlyUnitsEnter();
  EXPECT_EQ(shown(), "11 9 9");
  // This is no mirror of the friendly case: the friend loses two (11 to 9), the enemy gains two (9
  // to 11) and the neutral tower stays at 9.
  all.EnemyUnitsEnter();
  EXPECT_EQ(shown(), "9 9 11");
}

}  // namespace
