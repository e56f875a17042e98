/*
 * Sends typed text, compositions and key presses through SDL's queue to a window and checks how an
 * InputField changes. Events are pushed first and take effect when PollEvents runs. The focused
 * field is shared state beyond the fixture: focusing it turns SDL's text input on, and submitting
 * it turns that off again.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/World.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/window/SdlWindow.h"

namespace {

// A real SDL window on SDL's dummy video driver (no display needed), fed events through SDL's own queue
// as a desktop would deliver them.
class SdlWindowText : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    window = SdlWindow::Open("text", 200, 100);
    if (!window) GTEST_SKIP() << "SDL's dummy video driver did not start";
    GameObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<UICanvas>();
    GameObject& box = world.CreateObject("box", &canvas);
    RectTransform::Of(box).Stretch();
    field = &box.AddComponent<InputField>();
  }
  void TearDown() override {
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
  }

  // Text and editing events use different members of SDL's event union, so the type decides which
  // is filled. The event starts zeroed and the copy stops one byte short, which keeps the
  // terminator; longer text is cut.
  static void PushText(const char* utf8, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT)
      std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    else
      std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
    SDL_PushEvent(&e);
  }
  // The modifiers travel in the event itself, so no key has to be held in SDL's keyboard state.
  static void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  World world;
  std::unique_ptr<SdlWindow> window;
  InputField* field = nullptr;
};

TEST_F(SdlWindowText, TextKeysAndPasteReachTheFocusedFieldOnly) {
  PushText("lost", SDL_TEXTINPUT);  // no field has the keyboard yet
  window->PollEvents(world);
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(SDL_IsTextInputActive());

  field->Focus();
  EXPECT_TRUE(SDL_IsTextInputActive());
  // The last two bytes are one UTF-8 character. The backspace must remove both, leaving "na" and
  // not half a character.
  PushText("na\xC3\xAF", SDL_TEXTINPUT);
  PushKey(SDLK_BACKSPACE);
  // Unfinished input is kept apart from the text: it shows up in composition() while text() stays
  // "na".
  PushText("k", SDL_TEXTEDITING);
  window->PollEvents(world);
  EXPECT_EQ(field->text(), "na");
  EXPECT_EQ(field->composition(), "k");

  PushText("", SDL_TEXTEDITING);
  SDL_SetClipboardText("@x.org\n");
  PushKey(SDLK_v);  // a plain v is typed text, not a paste
  PushKey(SDLK_v, KMOD_LCTRL);
  window->PollEvents(world);
  EXPECT_EQ(field->text(), "na@x.org");

  int submits = 0;
  field->onSubmit.Subscribe([&] { ++submits; });
  // Return does two things: it notifies the subscriber once and gives up the focus.
  PushKey(SDLK_RETURN);
  window->PollEvents(world);
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(InputField::Focused(), nullptr);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
