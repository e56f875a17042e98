/*
 * Checks text fields end to end: pointer presses give or take the keyboard, and text, keys and
 * compositions then go to the field that has it. Typing and key calls are static and reach the
 * focused field through shared state, so a test has to click a field before it types. Presses and
 * caret layout take effect when the world steps, while edits change the text at once. The fixture
 * lays out two fields and records each time the window is told to switch text input on or off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;
using Key = InputField::Key;

// A 400 x 400 screen (one canvas unit per pixel) with two fields one above the other, each with a
// label, a placeholder and a caret, as a settings window would lay them out.
class InputFieldTest : public ::testing::Test {
 protected:
  InputFieldTest() {
    Screen::SetSize(400, 400);
    canvas = &world.CreateObject("canvas");
    canvas->AddComponent<UICanvas>();
    top = &AddField("top", 300);
    bottom = &AddField("bottom", 100);
    // The hook is static but captures this fixture, so the destructor has to clear it; left in
    // place, it would write to a destroyed vector.
    InputField::textInputSwitch = [this](bool active, const Rect&) { switches.push_back(active); };
  }
  ~InputFieldTest() override { InputField::textInputSwitch = nullptr; }

  // A 300 x 60 field centred at (200, y) in canvas units (y upward).
  InputField& AddField(const std::string& name, float y) {
    GameObject& o = world.CreateObject(name, canvas);
    auto& rt = RectTransform::Of(o);
    rt.Place({0, 0}, {300, 60}, {200, y});
    rt.pivot = {0.5f, 0.5f};
    o.AddComponent<Image>();
    auto& field = o.AddComponent<InputField>();
    GameObject& label = world.CreateObject("text", &o);
    RectTransform::Of(label).Stretch();
    field.textComponent = &label.AddComponent<Text>();
    GameObject& hint = world.CreateObject("placeholder", &o);
    RectTransform::Of(hint).Stretch();
    field.placeholder = &hint.AddComponent<Text>();
    field.placeholder->text = "e-mail";
    // The caret is a child of the label, so it moves along when the label scrolls. Its place on
    // the field is the sum of both positions.
    GameObject& caretObject = world.CreateObject("caret", &label);
    RectTransform::Of(caretObject).Place({0, 0.5f}, {3, 40});
    field.caret = &caretObject.AddComponent<Image>();
    // Keeps the caret from catching presses meant for the field beneath it.
    field.caret->raycastTarget = false;
    return field;
  }

  // A press and release at a screen point (pixels, y downward), one frame each.
  void Click(Vec2 at) {
    // The press and the release each get a step of their own, so that the world sees both states.
    world.pointer().SetMouse(at, true, false, true);
    world.Step(kStep);
    world.pointer().SetMouse(at, false, false, true);
    world.Step(kStep);
  }
  // Screen y runs downward and canvas y upward, so the field at canvas y = 300 is at pixel row 400
  // - 300 = 100.
  static constexpr Vec2 kOnTop{200, 100};
  static constexpr Vec2 kOnBottom{200, 300};
  // The fields span x = 50 to 350, so a press at x = 20 misses both.
  static constexpr Vec2 kOnNothing{20, 200};

  World world;
  GameObject* canvas = nullptr;
  InputField* top = nullptr;
  InputField* bottom = nullptr;
  std::vector<bool> switches;  // what the window was told: text input on or off
};

TEST_F(InputFieldTest, EditingFollowsTheCaretCharacterByCharacter) {
  // A limit of 0 means no limit. The caret is a byte offset into UTF-8 text, so it can be larger
  // than the number of characters.
  struct Case {
    const char* name;
    int limit;
    std::function<void()> edit;
    std::string text;
    std::size_t caret;  // bytes
  };
  // These helpers only build closures. Nothing is typed until edit() runs, after the field has
  // been given the keyboard.
  const auto type = [](const char* s) { return [s] { InputField::TypeText(s); }; };
  const auto keys = [](std::vector<Key> ks) {
    return [ks] {
      for (Key k : ks) InputField::PressKey(k);
    };
  };
  const auto then = [](std::vector<std::function<void()>> steps) {
    return [steps] {
      for (const auto& s : steps) s();
    };
  };
  // In the limit case with "ab", a limit of 4 leaves room for two characters, so only "xy" of
  // "xyz" goes in at the start and the caret ends at 2. Some literals are split after a hex
  // escape, because a following letter such as b or d would be read as another hex digit.
  const std::vector<Case> cases = {
      {"typing appends", 0, type("ana@x.org"), "ana@x.org", 9},
      {"typing goes in at the caret", 0, then({type("ab"), keys({Key::Left}), type("X")}), "aXb", 2},
      {"home and end", 0, then({type("bc"), keys({Key::Home}), type("a"), keys({Key::End}), type("d")}), "abcd", 4},
      {"backspace takes whole two-, three- and four-byte characters", 0,
       then({type("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), keys({Key::Backspace, Key::Backspace})}), "a\xC3\xA9", 3},
      {"the caret steps over a whole character", 0,
       then({type("\xC3\xA9z"), keys({Key::Left, Key::Left, Key::Right}), type("-")}), "\xC3\xA9-z", 3},
      {"delete takes the character after the caret", 0,
       then({type("a\xC3\xA9z"), keys({Key::Home, Key::Right, Key::Delete})}), "az", 1},
      {"backspace at the start and delete at the end do nothing", 0,
       then({type("ab"), keys({Key::Delete, Key::Home, Key::Backspace})}), "ab", 0},
      {"line breaks, tabs and control characters stay out", 0, type("a\tb\r\nc\x01\x7F" "d\xC2\x85"), "abcd", 4},
      {"bytes that are not UTF-8 stay out (stray, cut short, overlong, surrogate)", 0,
       type("a\xFF" "b\xC0\xAF" "c\xED\xA0\x80" "d\xE2\x82"), "abcd", 4},
      {"the limit counts characters, not bytes", 3, type("\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80x"),
       "\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80", 8},
      {"the limit holds for text put in the middle", 4, then({type("ab"), keys({Key::Home}), type("xyz")}), "xyab", 2},
      {"a full field takes nothing more", 2, then({type("ab"), type("c"), keys({Key::Left}), type("d")}), "ab", 1},
  };
  for (const Case& c : cases) {
    // Emptied before the click, so each case starts with no text and the caret at 0.
    top->SetText("");
    top->characterLimit = c.limit;
    Click(kOnTop);
    ASSERT_TRUE(top->isFocused()) << c.name;
    c.edit();
    EXPECT_EQ(top->text(), c.text) << c.name;
    EXPECT_EQ(top->caretPosition(), c.caret) << c.name;
    EXPECT_EQ(top->textComponent->text, c.text) << c.name;
    // Gives up the keyboard, so the next case takes it afresh.
    Click(kOnNothing);
  }
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretUntilItIsCommitted) {
  Click(kOnTop);
  InputField::TypeText("ab");
  // Puts the caret between a and b, where the composition has to appear.
  InputField::PressKey(Key::Left);
  InputField::ComposeText("k");
  InputField::PressKey(Key::Backspace);  // the input method's own key while it composes
  // Replaces the earlier composition instead of adding to it: a + ka + b shows as "akab", while
  // text() stays "ab".
  InputField::ComposeText("ka");
  EXPECT_EQ(top->text(), "ab");
  EXPECT_EQ(top->textComponent->text, "akab");
  // The committed text goes in at the caret and ends the composition, so the provisional "ka"
  // leaves no trace.
  InputField::TypeText("\xE3\x81\x8B");  // the input method commits its text
  EXPECT_EQ(top->text(), "a\xE3\x81\x8B" "b");
  EXPECT_EQ(top->composition(), "");
  InputField::ComposeText("x");
  Click(kOnNothing);  // an unfinished composition is dropped with the keyboard
  EXPECT_EQ(top->textComponent->text, top->text());
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileTheFieldIsEmpty) {
  EXPECT_TRUE(top->placeholder->enabled());
  Click(kOnTop);
  // A composition hides the placeholder although text() is still empty, since both would be drawn
  // in the same place.
  InputField::ComposeText("k");
  EXPECT_FALSE(top->placeholder->enabled());
  // An empty composition ends it, and the field counts as empty again.
  InputField::ComposeText("");
  EXPECT_TRUE(top->placeholder->enabled());
  InputField::TypeText("a");
  EXPECT_FALSE(top->placeholder->enabled());
  InputField::PressKey(Key::Backspace);
  EXPECT_TRUE(top->placeholder->enabled());
}

TEST_F(InputFieldTest, EnterSubmitsOnceAndGivesUpTheKeyboard) {
  int submits = 0, changes = 0;
  std::string submitted;
  top->onSubmit.Subscribe([&] {
    ++submits;
    submitted = top->text();
  });
  // Counts calls, not characters: the eight characters typed at once below raise a single change.
  top->onValueChanged.Subscribe([&] { ++changes; });
  Click(kOnTop);
  InputField::TypeText("me@x.org");
  InputField::PressKey(Key::Left);  // moving the caret changes nothing
  InputField::PressKey(Key::Submit);
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(submitted, "me@x.org");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(top->isFocused());
  // Without a focused field, keys and text are dropped and do not go back to the last one.
  InputField::PressKey(Key::Submit);  // no field has the keyboard now
  InputField::TypeText("more");
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(top->text(), "me@x.org");
}

TEST_F(InputFieldTest, APressMovesTheKeyboardAndAPressElsewhereTakesItAway) {
  EXPECT_EQ(InputField::Focused(), nullptr);
  Click(kOnTop);
  EXPECT_EQ(InputField::Focused(), top);
  InputField::TypeText("a");
  Click(kOnBottom);
  EXPECT_EQ(InputField::Focused(), bottom);
  InputField::TypeText("b");
  Click(kOnNothing);
  EXPECT_EQ(InputField::Focused(), nullptr);
  InputField::TypeText("c");
  EXPECT_EQ(top->text(), "a");
  EXPECT_EQ(bottom->text(), "b");
  // Going from one field straight to the other switches text input off and on again: on for top,
  // off and on for bottom, then off.
  EXPECT_EQ(switches, (std::vector<bool>{true, false, true, false}));

  Click(kOnTop);
  // Deactivating the object has to release the keyboard; otherwise later typing would go into a
  // hidden field.
  top->gameObject().SetActive(false);  // the window holding it closes
  EXPECT_EQ(InputField::Focused(), nullptr);
  top->gameObject().SetActive(true);
  // The object is active again here, so this flag alone is what refuses the press.
  top->interactable = false;
  Click(kOnTop);
  EXPECT_EQ(InputField::Focused(), nullptr);

  // A quick click, pressed and released between two frames, keeps the field it landed on.
  bottom->Blur();
  world.pointer().SetMouse(kOnBottom, true, false, true);
  // Overwrites the mouse state before any step has run, so the press must be remembered apart from
  // the current button state.
  world.pointer().SetMouse(kOnBottom, false, false, true);
  world.Step(kStep);
  EXPECT_EQ(InputField::Focused(), bottom);
}

TEST_F(InputFieldTest, CaretFollowsTheTextAndLongTextScrollsToKeepItInView) {
  Click(kOnTop);
  auto& caret = RectTransform::Of(top->caret->gameObject());
  auto& label = RectTransform::Of(top->textComponent->gameObject());
  InputField::TypeText("ab");
  // The caret is placed during the step, so its position is read only after one.
  world.Step(kStep);
  const float afterTwo = caret.anchoredPosition.x;
  EXPECT_GT(afterTwo, 0.0f);
  InputField::PressKey(Key::Home);
  world.Step(kStep);
  EXPECT_EQ(caret.anchoredPosition.x, 0.0f);
  InputField::PressKey(Key::End);
  // Sixty wide letters are meant to overflow the 300 units of the field and force it to scroll.
  InputField::TypeText(std::string(60, 'w'));
  world.Step(kStep);
  // The caret's place on the field stays within the field's 300 units.
  const float shown = caret.anchoredPosition.x + label.anchoredPosition.x;
  // A negative x means the label has slid left to bring the end of the text into view.
  EXPECT_LT(label.anchoredPosition.x, 0.0f);
  EXPECT_GE(shown, 0.0f);
  EXPECT_LE(shown, 300.0f);
  InputField::PressKey(Key::Home);
  world.Step(kStep);
  // With the caret back at the start, the scroll is undone completely.
  EXPECT_EQ(label.anchoredPosition.x, 0.0f);
}

}  // namespace
