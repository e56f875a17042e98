#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/system/StderrCapture.h"
#include "platform/ui/InputField.h"
#include "platform/window/ScreenFit.h"

std::string SdlWindow::DisplayProblem() {
  static constexpr const char* kNoDisplay = "no display: set DISPLAY, or run xvfb-run -a make play";
  // The display libraries complain on their own while SDL tries them (Wayland about
  // XDG_RUNTIME_DIR); without a display the one line below says what to do instead.
  StderrCapture held;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kNoDisplay;
  // With no display SDL falls back to drivers that draw nowhere; they are fine when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool nowhere = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  const bool chosen = asked && *asked;
  if (nowhere && !chosen) return kNoDisplay;
  std::fputs(held.Release().c_str(), stderr);
  // The video system stays up for the window that follows (see the destructor).
  return "";
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Could not start SDL's video system: ") + SDL_GetError() +
               " (no display? set DISPLAY, or run with --headless, or under xvfb-run)");
    return nullptr;
  }
  // Touches arrive as touches only; the mouse stays the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const Uint32 density = ScreenFit::FullDensity() ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | density);
  if (!window) {
    Log::Error("Could not open a " + std::to_string(width) + "x" + std::to_string(height) +
               " window: " + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto renderer = SdlRenderer::ForWindow(window);
  if (!renderer) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto w = std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(renderer)));
  w->UpdateScreenSize();
  // SDL starts with text input on; it runs only while a text box has the keyboard, so that no input
  // method or on-screen keyboard pops up over the battle.
  SDL_StopTextInput();
  InputField::textInputSwitch = [raw = w.get()](bool active, const Rect& screenRect) {
    raw->SwitchTextInput(active, screenRect);
  };
  return w;
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

SdlWindow::~SdlWindow() {
  InputField::textInputSwitch = nullptr;
  SDL_StopTextInput();
  renderer_.reset();  // the renderer belongs to the window: free it first
  SDL_DestroyWindow(window_);
  // The video system stays up until the process ends: shutting it down unloads the X11 client
  // libraries SDL opened, and the caches they never free would then show up in leak checks as
  // allocations of an unknown module, hiding real leaks among them.
}

void SdlWindow::UpdateScreenSize() {
  const Vec2 px = renderer_->pixelSize();
  Screen::SetSize(static_cast<int>(px.x), static_cast<int>(px.y));
}

Vec2 SdlWindow::ToPixels(float x, float y) const {
  // On high-density displays the drawable has more pixels than the window has points.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = ww > 0 ? static_cast<float>(Screen::width) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(Screen::height) / static_cast<float>(wh) : 1.0f;
  return {x * sx, y * sy};
}

int SdlWindow::FingerSlot(long long fingerId, bool pressing) {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == fingerId) return static_cast<int>(i);
  if (!pressing) return -1;
  // A new finger takes the lowest free slot, so slot 0 is the first finger still down.
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == kNoFinger) {
      fingers_[i] = fingerId;
      return static_cast<int>(i);
    }
  return -1;  // more fingers than the pointer tracks
}

void SdlWindow::SwitchTextInput(bool active, const Rect& screenRect) const {
  if (!active) {
    SDL_StopTextInput();
    return;
  }
  // The rectangle is in window points, the field's in drawable pixels.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = Screen::width > 0 ? static_cast<float>(ww) / static_cast<float>(Screen::width) : 1.0f;
  const float sy = Screen::height > 0 ? static_cast<float>(wh) / static_cast<float>(Screen::height) : 1.0f;
  SDL_Rect at{static_cast<int>(screenRect.x * sx), static_cast<int>(screenRect.y * sy),
              static_cast<int>(screenRect.width * sx), static_cast<int>(screenRect.height * sy)};
  SDL_SetTextInputRect(&at);
  SDL_StartTextInput();
}

void SdlWindow::HandleKey(int keycode, unsigned modifiers) {
  if (!InputField::Focused()) return;
  using Key = InputField::Key;
  switch (keycode) {
    case SDLK_BACKSPACE: InputField::PressKey(Key::Backspace); return;
    case SDLK_DELETE: InputField::PressKey(Key::Delete); return;
    case SDLK_LEFT: InputField::PressKey(Key::Left); return;
    case SDLK_RIGHT: InputField::PressKey(Key::Right); return;
    case SDLK_HOME: InputField::PressKey(Key::Home); return;
    case SDLK_END: InputField::PressKey(Key::End); return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: InputField::PressKey(Key::Submit); return;
    case SDLK_ESCAPE: InputField::PressKey(Key::Cancel); return;
    default: break;
  }
  // Ctrl+V, and Cmd+V on a Mac keyboard.
  const bool paste = keycode == SDLK_PASTE || (keycode == SDLK_v && (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0);
  if (!paste || !SDL_HasClipboardText()) return;
  char* clipboard = SDL_GetClipboardText();
  if (!clipboard) return;
  InputField::TypeText(clipboard);
  SDL_free(clipboard);
}

bool SdlWindow::PollEvents(World& world) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, world);
  return open_;
}

void SdlWindow::Handle(const SDL_Event& event, World& world) {
  if (!playerInput && event.type != SDL_QUIT &&
      !(event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    return;
  PointerInput& pointer = world.pointer();
  // Going to the background and minimising both pause; only a change is told to the world.
  auto setPaused = [&](bool paused) {
    if (paused != paused_) world.SendApplicationPause(paused);
    paused_ = paused;
  };
  switch (event.type) {
    case SDL_QUIT:
      if (open_) world.SendApplicationQuit();
      open_ = false;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          world.SendApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          world.SendApplicationFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          setPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          setPaused(false);
          break;
        case SDL_WINDOWEVENT_LEAVE:
          // Entering needs nothing of its own: the motion that follows brings the position.
          pointer.Queue({PointerEvent::Kind::Leave, PointerEvent::Source::Mouse, -1, {}});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateScreenSize();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Each event's own button and position: the state read after the queue would fold a quick
      // click into nothing.
      const int button = event.button.button == SDL_BUTTON_LEFT ? PointerEvent::kLeftButton
                         : event.button.button == SDL_BUTTON_RIGHT ? PointerEvent::kRightButton
                                                                   : -1;
      if (button < 0 || event.button.which == SDL_TOUCH_MOUSEID) break;
      pointer.Queue({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                     PointerEvent::Source::Mouse, button,
                     ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer.Queue({PointerEvent::Kind::Move, PointerEvent::Source::Mouse, -1,
                     ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
      break;
    case SDL_MOUSEWHEEL:
      pointer.AddWheel(static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y));
      break;
    case SDL_TEXTINPUT:
      InputField::TypeText(event.text.text);
      break;
    case SDL_TEXTEDITING:
      InputField::ComposeText(event.edit.text);
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key.keysym.sym, event.key.keysym.mod);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      const Vec2 at{event.tfinger.x * static_cast<float>(Screen::width), event.tfinger.y * static_cast<float>(Screen::height)};
      const PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                      : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                   : PointerEvent::Kind::Move;
      pointer.Queue({kind, PointerEvent::Source::Touch, slot, at});
      if (kind == PointerEvent::Kind::Up) fingers_[static_cast<std::size_t>(slot)] = kNoFinger;
      break;
    }
    default:
      break;
  }
}
