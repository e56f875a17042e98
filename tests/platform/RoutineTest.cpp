/*
 * Drives coroutine routines through a World stepped by hand and checks on which frame, and in what
 * order against LateUpdate, each kind of wait resumes. Recorder's routines append to an event list
 * or note the frame they woke on, and the tests compare these after a number of steps. The later
 * tests cover how routines end: stopped by handle, together with their parent, by deactivation or
 * with their object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

// Three steps make 0.1 s, six 0.2 s and twelve 0.4 s; the frame numbers expected below rest on
// this.
constexpr float kStep = 1.0f / 30.0f;

// A component whose routines record what they did, frame by frame.
class Recorder : public Component {
 public:
  // LateUpdate writes into the same list, so an entry's place shows whether a routine ran before
  // or after it in the frame.
  std::vector<std::string> events;
  // Stays -1 until WaitSeconds gets past its wait, so -1 also proves that a stopped routine did
  // not go on.
  int frameAtWake = -1;

  Routine WaitSeconds(float s) {
    events.push_back("begin");
    co_await WaitForSeconds(s);
    frameAtWake = Time::frameCount;
    events.push_back("end");
  }
  Routine WaitRealSeconds(float s) {
    co_await WaitForSecondsRealtime(s);
    events.push_back("real");
  }
  Routine TwoFrames() {
    co_await NextFrame();
    events.push_back("frame1");
    co_await NextFrame();
    events.push_back("frame2");
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    events.push_back("endOfFrame");
  }
  Routine EndOfFrameTwice() {
    co_await WaitForEndOfFrame();
    events.push_back("endOfFrame");
    co_await WaitForEndOfFrame();
    events.push_back("endOfFrame again");
  }
  Routine FrameThenEndOfFrame() {
    co_await NextFrame();
    events.push_back("frame");
    co_await WaitForEndOfFrame();
    events.push_back("endOfFrame");
  }
  Routine Child() {
    events.push_back("child start");
    co_await WaitForSeconds(0.1f);
    events.push_back("child end");
  }
  Routine Parent() {
    events.push_back("parent start");
    co_await Child();
    events.push_back("parent end");
  }
  // It never waits, and the co_return is what makes it a coroutine at all.
  Routine InstantChild() {
    events.push_back("instant");
    co_return;
  }
  Routine ParentOfInstant() {
    co_await InstantChild();
    events.push_back("after instant");
  }
  bool flag = false;
  // The lambda holds the component's pointer and not a copy of flag, so a change made after the
  // start is seen.
  Routine UntilFlag() {
    co_await WaitUntil([this] { return flag; });
    events.push_back("until");
  }
  Routine WhileFlag() {
    co_await WaitWhile([this] { return flag; });
    events.push_back("while");
  }
  void LateUpdate() override { events.push_back("late"); }

  // Sets its flag when the routine's frame is freed.
  struct FreedFlag {
    bool* freed;
    ~FreedFlag() { *freed = true; }
  };
  // guard lives in the coroutine's frame, so its destructor runs when the routine finishes or the
  // frame is destroyed. Ten seconds is far beyond the two frames the test steps, which leaves
  // destruction as the only way to set the flag.
  Routine HeldUntilFreed(bool* freed) {
    FreedFlag guard{freed};
    co_await WaitForSeconds(10.0f);
  }
  Routine StopsItself(bool* freed) {
    FreedFlag guard{freed};
    // The routine is running while it is stopped, so this call has to return into it; the stop
    // takes hold at the wait that follows.
    StopAllRoutines();
    co_await NextFrame();
    events.push_back("after stop");
  }
};

// Members are initialised in the order written: the world, an object in it, a component on that
// object. The two references own nothing, so they must not be used once a test has destroyed the
// object.
struct Fixture : ::testing::Test {
  World world;
  GameObject& object = world.CreateObject("recorder");
  Recorder& rec = object.AddComponent<Recorder>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }
  void ClearEvents() { rec.events.clear(); }
};

struct RoutineTest : Fixture {};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  rec.StartRoutine(rec.WaitSeconds(1.0f));
  EXPECT_EQ(rec.events, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, GameSecondsResumeOnTheFrameTheTimeIsReached) {
  rec.StartRoutine(rec.WaitSeconds(0.4f));
  // Eleven steps are about 0.367 s, short of 0.4; the twelfth reaches it.
  Frames(11);
  EXPECT_EQ(rec.frameAtWake, -1);
  Frames(1);
  EXPECT_EQ(rec.frameAtWake, 12);
}

TEST_F(RoutineTest, GameSecondsStandStillWhileTimeScaleIsZero) {
  rec.StartRoutine(rec.WaitSeconds(0.2f));
  rec.StartRoutine(rec.WaitRealSeconds(0.2f));
  Time::timeScale = 0.0f;
  Frames(30);
  EXPECT_EQ(rec.frameAtWake, -1);
  EXPECT_NE(std::find(rec.events.begin(), rec.events.end(), "real"), rec.events.end());
  Time::timeScale = 1.0f;
  Frames(6);
  // The 30 frames at time scale zero were counted but added no game time, so the 0.2 s took six
  // more: 30 + 6 = 36.
  EXPECT_EQ(rec.frameAtWake, 36);
}

TEST_F(RoutineTest, NextFrameNeverResumesInTheSameFrame) {
  rec.StartRoutine(rec.TwoFrames());
  EXPECT_TRUE(rec.events.empty());
  Frames(1);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"frame1", "late"}));
  Frames(1);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"frame1", "late", "frame2", "late"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateAndDrawing) {
  rec.StartRoutine(rec.EndOfFrame());
  Frames(1);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"late", "endOfFrame"}));
}

// A walker steps once a frame: from the routine step it waits for that frame's end.
TEST_F(RoutineTest, EndOfFrameAwaitedDuringAFrameEndsThatFrame) {
  rec.StartRoutine(rec.FrameThenEndOfFrame());
  Frames(1);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"frame", "late", "endOfFrame"}));
}

TEST_F(RoutineTest, EndOfFrameWaitedFromTheEndOfAFrameEndsTheNextOne) {
  rec.StartRoutine(rec.EndOfFrameTwice());
  Frames(1);
  // The second wait starts while the end of this frame is being handled. Served in the same pass,
  // it would put both entries after the first "late".
  EXPECT_EQ(rec.events, (std::vector<std::string>{"late", "endOfFrame"}));
  Frames(1);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"late", "endOfFrame", "late", "endOfFrame again"}));
}

TEST_F(RoutineTest, StoppedRoutineEndsAtItsCurrentWait) {
  const auto handle = rec.StartRoutine(rec.WaitSeconds(0.1f));
  EXPECT_TRUE(rec.IsRoutineRunning(handle));
  rec.StopRoutine(handle);
  // The stop shows through the handle at once, before a frame is stepped. Ten frames, about 0.33
  // s, then outlast the 0.1 s wait.
  EXPECT_FALSE(rec.IsRoutineRunning(handle));
  Frames(10);
  EXPECT_EQ(rec.frameAtWake, -1);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThisComponentsRoutines) {
  auto& other = object.AddComponent<Recorder>();  // the same object, another component
  const auto waiting = rec.StartRoutine(rec.WaitSeconds(0.1f));
  const auto parent = rec.StartRoutine(rec.Parent());  // with a child routine under way
  const auto kept = other.StartRoutine(other.WaitSeconds(0.1f));
  rec.StopAllRoutines();
  EXPECT_FALSE(rec.IsRoutineRunning(waiting));
  EXPECT_FALSE(rec.IsRoutineRunning(parent));
  EXPECT_TRUE(other.IsRoutineRunning(kept));
  Frames(10);
  EXPECT_EQ(rec.frameAtWake, -1);
  // "begin" and "child start" were recorded before the stop, so the check looks for entries that
  // lie behind a wait.
  for (const char* never : {"end", "child end", "parent end"})
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), never), 0) << never;
  EXPECT_NE(other.frameAtWake, -1);
  // The component can start routines again afterwards.
  rec.StartRoutine(rec.WaitSeconds(0.1f));
  Frames(10);
  EXPECT_NE(rec.frameAtWake, -1);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndReactivationDoesNotRestartThem) {
  GameObject& child = world.CreateObject("child", &object);
  auto& childRec = child.AddComponent<Recorder>();
  childRec.StartRoutine(childRec.WaitSeconds(0.1f));
  rec.StartRoutine(rec.WaitSeconds(0.1f));
  object.SetActive(false);
  // Switched back on before a frame has passed, yet the routines of the object and of its child
  // are already lost.
  object.SetActive(true);
  Frames(10);
  EXPECT_EQ(rec.frameAtWake, -1);
  EXPECT_EQ(childRec.frameAtWake, -1);
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
  rec.StartRoutine(rec.WaitSeconds(0.1f));
  rec.SetEnabled(false);
  Frames(3);
  EXPECT_EQ(rec.frameAtWake, 3);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  object.SetActive(false);
  // The returned handle tests false, which tells the caller that nothing was started.
  EXPECT_FALSE(rec.StartRoutine(rec.WaitSeconds(0.1f)));
}

TEST_F(RoutineTest, AwaitingAChildWaitsForItsEnd) {
  rec.StartRoutine(rec.Parent());
  // Awaiting runs the child up to its own wait within the StartRoutine call, before a frame is
  // stepped.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"parent start", "child start"}));
  ClearEvents();
  Frames(3);
  ASSERT_GE(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[0], "late");
  EXPECT_NE(std::find(rec.events.begin(), rec.events.end(), "child end"), rec.events.end());
  // The child ends on the third frame, at 0.1 s. The parent is given one more frame to resume, so
  // its end is looked for only now.
  Frames(1);
  EXPECT_NE(std::find(rec.events.begin(), rec.events.end(), "parent end"), rec.events.end());
}

TEST_F(RoutineTest, ChildThatEndsAtOnceLetsTheParentGoOn) {
  rec.StartRoutine(rec.ParentOfInstant());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"instant", "after instant"}));
}

TEST_F(RoutineTest, StoppingTheParentStopsTheChild) {
  const auto handle = rec.StartRoutine(rec.Parent());
  rec.StopRoutine(handle);
  Frames(10);
  EXPECT_EQ(std::find(rec.events.begin(), rec.events.end(), "child end"), rec.events.end());
  // Only the parent's handle was stopped; a count of zero shows that the awaited child is gone
  // too.
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, UntilAndWhileFollowTheCondition) {
  // Started while flag is false, so it has to wait; setting flag then releases it and holds back
  // WhileFlag, started next.
  rec.StartRoutine(rec.UntilFlag());
  rec.flag = true;
  rec.StartRoutine(rec.WhileFlag());
  Frames(2);
  EXPECT_NE(std::find(rec.events.begin(), rec.events.end(), "until"), rec.events.end());
  EXPECT_EQ(std::find(rec.events.begin(), rec.events.end(), "while"), rec.events.end());
  rec.flag = false;
  Frames(1);
  EXPECT_NE(std::find(rec.events.begin(), rec.events.end(), "while"), rec.events.end());
}

TEST_F(RoutineTest, StoppedRoutinesAreFreedButNeverWhileTheyRun) {
  // One stops itself while it runs (it can only be freed once it has given control back), another is
  // freed with its object, whose other components own no routine, and a third runs on untouched.
  // The flags outlive the world, which frees the routine still waiting when the test ends.
  static bool selfFreed, destroyedFreed, keptFreed;
  // Statics keep their values when the test is repeated in one process, so they are cleared by
  // hand.
  selfFreed = destroyedFreed = keptFreed = false;
  rec.StartRoutine(rec.StopsItself(&selfFreed));
  EXPECT_FALSE(selfFreed);
  GameObject& other = world.CreateObject("other");
  auto& doomed = other.AddComponent<Recorder>();
  for (int i = 0; i < 3; ++i) other.AddComponent<Recorder>();
  doomed.StartRoutine(doomed.HeldUntilFreed(&destroyedFreed));
  rec.StartRoutine(rec.HeldUntilFreed(&keptFreed));
  world.Destroy(&other);
  Frames(2);
  EXPECT_TRUE(selfFreed);
  EXPECT_TRUE(destroyedFreed);
  EXPECT_FALSE(keptFreed);
  EXPECT_EQ(std::find(rec.events.begin(), rec.events.end(), "after stop"), rec.events.end());
  // The one left is the ten-second wait on rec.
  EXPECT_EQ(world.routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
  rec.StartRoutine(rec.WaitSeconds(0.1f));
  world.Destroy(&object);
  // object and rec may refer to freed memory after this step, so the result is asked of the world.
  Frames(1);
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

}  // namespace
