/*
 * Feeds short gesture texts to GestureScript and checks either the list of gestures it builds or
 * the message it gives instead. A line holds a time in seconds, an action and what that action
 * needs: a tower, a position, a button name or a signed clock shift. Most tests call Parse on text
 * in memory, where the file name passed in shows up at the head of the error; Load is tried on
 * paths that must fail.
 */
#include <gtest/gtest.h>

#include "app/GestureScript.h"

namespace {

TEST(GestureScriptTest, ReadsPositionsTowersCommentsAndCrLf) {
  GestureScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("# drag\r\n0.5 press tower 2\r\n\r\n0.6 move 1.25 -3\n1 release -0.5 4.0\n", "g.txt", error))
      << error;
  const auto& g = script.gestures();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].action, GestureScript::Action::Press);
  EXPECT_EQ(g[0].towerId, 2);
  EXPECT_EQ(g[0].line, 2);
  EXPECT_EQ(g[1].action, GestureScript::Action::Move);
  EXPECT_FALSE(g[1].towerId.has_value());
  EXPECT_FLOAT_EQ(g[1].position.x, 1.25f);
  EXPECT_FLOAT_EQ(g[1].position.y, -3.0f);
  EXPECT_DOUBLE_EQ(g[2].time, 1.0);
}

// Two gestures may share a time and keep their order in the file. The button name is stored as
// written, so "SkipButton" keeps its ending.
TEST(GestureScriptTest, ClickLinesNameAButton) {
  GestureScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("0.5 click next\n0.5 press tower 0\n2 click SkipButton\n", "g.txt", error)) << error;
  const auto& g = script.gestures();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].action, GestureScript::Action::Click);
  EXPECT_EQ(g[0].button, "next");
  EXPECT_EQ(g[1].action, GestureScript::Action::Press);
  EXPECT_EQ(g[2].button, "SkipButton");
  EXPECT_EQ(g[2].line, 3);
}

TEST(GestureScriptTest, RightFormsUseTheRightButton) {
  GestureScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("1 press-right tower 0\n1.1 move-right 0 1\n1.2 release-right tower 1\n1.3 press 0 0\n", "g.txt", error))
      << error;
  const auto& g = script.gestures();
  ASSERT_EQ(g.size(), 4u);
  const GestureScript::Action actions[] = {GestureScript::Action::Press, GestureScript::Action::Move,
                                           GestureScript::Action::Release, GestureScript::Action::Press};
  for (std::size_t i = 0; i < g.size(); ++i) {
    EXPECT_EQ(g[i].action, actions[i]) << i;
    // The "-right" ending leaves the action the same and only sets this flag; the last line, a
    // plain press, shows that the flag does not carry over.
    EXPECT_EQ(g[i].rightButton, i < 3) << i;
  }
}

TEST(GestureScriptTest, BadLinesNameFileLineAndReason) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"1 press 0", "g.txt:1: expected"},
      {"x press 0 0", "g.txt:1: time 'x'"},
      {"-1 press 0 0", "g.txt:1: time '-1'"},
      {"1 press 0 0\n0.5 move 0 0", "g.txt:2: time 0.5 is earlier"},
      {"1 tap 0 0", "g.txt:1: unknown action 'tap'"},
      {"1 press tower -2", "g.txt:1: tower id '-2'"},
      {"1 press 0 nan", "g.txt:1: position '0 nan'"},
      {"\n\n1 press 1 1y", "g.txt:3: position"},
      {"1 click", "g.txt:1: expected 'T click NAME'"},
      {"1 -right 0 0", "g.txt:1: unknown action '-right'"},
      {"1 tap-right 0 0", "g.txt:1: unknown action 'tap-right'"},
      {"1 click next now", "g.txt:1: expected 'T click NAME'"},
      {"x click next", "g.txt:1: time 'x'"},
      {"2 click next\n1 click skip", "g.txt:2: time 1 is earlier"},
      // What the file holds reaches the terminal escaped.
      {"1 \x1b]0;owned\x07 0 0", "g.txt:1: unknown action '\\x1b]0;owned\\x07'"},
  };
  for (const auto& c : cases) {
    GestureScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.text, "g.txt", error)) << c.text;
    // rfind from position 0 matches only at the start, so the expected text is a prefix and the
    // rest of the message may change.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "for '" << c.text << "' got: " << error;
    // One bad line rejects the whole script: in "2 click next\n1 click skip" the valid first
    // gesture is dropped as well.
    EXPECT_TRUE(script.gestures().empty());
  }
}

TEST(GestureScriptTest, AFileThatNeverEndsIsRefusedAtTheSizeLimit) {
  GestureScript script;
  std::string error;
  // /dev/zero delivers bytes without end, so Load can return only by giving up at its limit, not
  // by waiting for the end of the file.
  EXPECT_FALSE(script.Load("/dev/zero", error));
  EXPECT_EQ(error, "/dev/zero: the gesture file is larger than " + std::to_string(GestureScript::kMaxFileBytes) + " bytes");
}

TEST(GestureScriptTest, MissingFileOrAFolderIsAClearError) {
  for (const char* path : {"/nonexistent/gestures.txt", "/"}) {
    GestureScript script;
    std::string error;
    EXPECT_FALSE(script.Load(path, error));
    EXPECT_EQ(error, std::string(path) + ": cannot read the gesture file (missing, a folder, or no permission)");
  }
}

}  // namespace

TEST(GestureScriptClockTest, ClockLinesMoveTheDeviceClockBySignedSeconds) {
  GestureScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("1 clock +120\n2 clock -86400\n2.5 clock +0.5\n", "g.txt", error)) << error;
  ASSERT_EQ(script.gestures().size(), 3u);
  EXPECT_EQ(script.gestures()[0].action, GestureScript::Action::Clock);
  EXPECT_DOUBLE_EQ(script.gestures()[0].clockSeconds, 120.0);
  EXPECT_DOUBLE_EQ(script.gestures()[1].clockSeconds, -86400.0);
  EXPECT_DOUBLE_EQ(script.gestures()[2].clockSeconds, 0.5);
  // The sign is required, and exactly one: "120" and "+-5" both fail, as do a non-number and a
  // missing value.
  for (const char* bad : {"1 clock 120\n", "1 clock +-5\n", "1 clock +x\n", "1 clock\n"}) {
    EXPECT_FALSE(script.Parse(bad, "g.txt", error)) << bad;
    EXPECT_EQ(error.rfind("g.txt:1: ", 0), 0u) << error;
  }
}
