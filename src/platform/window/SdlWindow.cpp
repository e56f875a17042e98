#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Could not start SDL's video system: ") + SDL_GetError() +
               " (no display? set DISPLAY, or run with --headless, or under xvfb-run)");
    return nullptr;
  }
  // Touches arrive as touches only; the mouse stays the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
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
  return w;
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

SdlWindow::~SdlWindow() {
  renderer_.reset();  // the renderer belongs to the window: free it first
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

bool SdlWindow::PollEvents(World& world) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, world);
  return open_;
}

void SdlWindow::Handle(const SDL_Event& event, World& world) {
  PointerInput& pointer = world.pointer();
  switch (event.type) {
    case SDL_QUIT:
      if (open_) world.SendApplicationQuit();
      open_ = false;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (!paused_) world.SendApplicationPause(true);
      paused_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (paused_) world.SendApplicationPause(false);
      paused_ = false;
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
          if (!paused_) world.SendApplicationPause(true);
          paused_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (paused_) world.SendApplicationPause(false);
          paused_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateScreenSize();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      (void)pointer;
      break;
    default:
      break;
  }
}
